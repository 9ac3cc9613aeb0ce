// A boss waits out each skill's own cooldown, not only the pause between any two uses; a use ends
// the frame's walk over its skills; and a skill's range includes both its bounds.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_skills.h"
#include "game_fixture.h"

namespace vesk {
namespace {

class BossCooldownTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boss = &MakeEnemyTemplate("Boss", bossId);
        boss->IsBoss = true;
        boss->Speed = 0;
        boss->MaxHp = 100000;
        boss->BossRadius = 0;  // no aura: the hero outlives the test
        player = &MakePlayer();
        player->BaseMaxHp = 100000;
        Step();
        MakeDriver();
    }
    test::FakeTelegraphInfo& Skill(const char* name, float cooldown, float minRange = 0,
                                   float maxRange = 100) {
        auto& s = scene->CreateEntity(name).AddComponent<test::FakeTelegraphInfo>();
        s.name = name;
        s.cooldown = cooldown;
        s.minRange = minRange;
        s.maxRange = maxRange;
        s.uses = &uses;
        boss->Skills.push_back(&s);
        return s;
    }
    /// Each use over `seconds` as "<name>@<game time to the nearest second>".
    std::vector<std::string> UsesOver(float seconds) {
        std::vector<std::string> out;
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            const std::size_t before = uses.size();
            Step();
            for (std::size_t k = before; k < uses.size(); ++k)
                out.push_back(uses[k] + "@" + std::to_string(std::lround(Time::GameTime())));
        }
        return out;
    }

    int bossId = -1;
    EnemyScript* boss = nullptr;
    PlayerScript* player = nullptr;
    std::vector<std::string> uses;
};

TEST_F(BossCooldownTest, ASkillOnCooldownIsPassedOverUntilItIsReady) {
    Skill("A", 7);  // ready again 7 s after each use
    Skill("b", 0);  // ready whenever the 3 s pause allows
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    EXPECT_EQ(UsesOver(19.5f), (std::vector<std::string>{"A@3", "b@6", "b@9", "A@12", "b@15", "b@18"}));
}

TEST_F(BossCooldownTest, ALoneSkillWaitsOutACooldownLongerThanThePause) {
    Skill("A", 5);
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    EXPECT_EQ(UsesOver(14.5f), (std::vector<std::string>{"A@3", "A@8", "A@13"}));
}

TEST_F(BossCooldownTest, SkillsAfterTheUsedOneMissTheirUpdateInThatFrameOnly) {
    auto& first = Skill("first", 100);
    auto& second = Skill("second", 100);
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    StepSeconds(3.5f);
    ASSERT_EQ(uses, std::vector<std::string>{"first"});
    // The frame of the use advanced the first skill but not the one after it; every other frame
    // advanced both.
    EXPECT_NEAR(first.made[0]->advanced - second.made[0]->advanced, kDt, 1e-4f);
    Step(10);
    EXPECT_NEAR(first.made[0]->advanced - second.made[0]->advanced, kDt, 1e-4f);
}

TEST_F(BossCooldownTest, ARangeHoldsBothItsBounds) {
    Skill("ring", 0, 10, 20);
    const EnemyScript& b = Spawn(bossId, glm::vec3(0, 0, 0), player);
    struct Case {
        float distance;
        bool used;
    };
    for (const Case c :
         {Case{10, true}, Case{20, true}, Case{15, true}, Case{9.9f, false}, Case{20.1f, false}}) {
        SCOPED_TRACE(c.distance);
        uses.clear();
        player->GetTransform().SetPosition(b.Position() + glm::vec3(c.distance, 0, 0));
        StepSeconds(3.1f);  // one pause between uses
        EXPECT_EQ(!uses.empty(), c.used);
    }
}

}  // namespace
}  // namespace vesk
