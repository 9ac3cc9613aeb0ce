// Timers that restart from their full period rather than carrying the overshoot, and value texts
// that keep small fractions.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "skills/skill_comparison.h"
#include "skills/target_generators.h"

namespace vesk {
namespace {

class CountingBuilder final : public IColliderBuilder {
public:
    void CreateColliders(std::vector<std::unique_ptr<ICollider>>&) override { ++made; }
    int made = 0;
};

// A 1 s timer stepped by 0.3 s fires at 1.2 s (0.2 s late) and restarts from a full second, so the
// next comes at 2.4 s, not at 2.1 s.
TEST(ColliderTimerRules, ATriggeredTimerRestartsFromItsFullCooldown) {
    auto builder = std::make_unique<CountingBuilder>();
    CountingBuilder& b = *builder;
    ColliderBasedTargetGenerator gen(std::move(builder), 1, 0, 1.0f);
    std::vector<int> firedAtStep;
    for (int step = 1; step <= 12; ++step) {
        const int before = b.made;
        gen.Update(0.3f);
        if (b.made > before) firedAtStep.push_back(step);
    }
    EXPECT_EQ(firedAtStep, (std::vector<int>{4, 8, 12}));
}

TEST(SkillComparisonRules, FractionsAboveTheToleranceKeepTwoDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{1.05f, "1.05"}, Case{3.001f, "3.00"}, Case{-7.0000001f, "7"}, Case{0, "0"}})
        EXPECT_EQ(SkillComparison::FormatValue(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vesk
