// Skills assembled from a target generator, an effect and an effect cooldown.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fake_character.h"
#include "skills/active_skill_abstract_impl.h"
#include "skills/skill_effects.h"
#include "skills/target_generators.h"

namespace vesk {
namespace {

using test::FakeCharacter;

/// Hits one character in each of its updates and is finished after `lifetime` updates.
class FakeCollider final : public ICollider {
public:
    FakeCollider(ICharacter* target, int lifetime) : _target(target), _left(lifetime) {}
    bool Update(float, PooledListBase<ICharacter*>& hitCharacters) override {
        hitCharacters.Add(_target);
        return --_left <= 0;
    }

private:
    ICharacter* _target;
    int _left;
};

/// Each trigger makes one collider aimed at the next character of the list.
class FakeBuilder final : public IColliderBuilder {
public:
    explicit FakeBuilder(std::vector<FakeCharacter>& targets) : _targets(targets) {}
    void CreateColliders(std::vector<std::unique_ptr<ICollider>>& out) override {
        out.push_back(std::make_unique<FakeCollider>(&_targets[static_cast<std::size_t>(made++)], 2));
    }
    int made = 0;

private:
    std::vector<FakeCharacter>& _targets;
};

/// Records the targets of every application, or a tag when it only marks the order.
class RecordingEffect final : public ISkillEffect {
public:
    RecordingEffect(std::vector<std::vector<ICharacter*>>& log, ICharacter* tag) : _log(log), _tag(tag) {}
    void ApplyEffect(const PooledListBase<ICharacter*>& targets) override {
        std::vector<ICharacter*> entry;
        if (_tag) entry.push_back(_tag);
        for (int i = 0; i < targets.Count(); ++i) entry.push_back(targets[i]);
        _log.push_back(entry);
    }

private:
    std::vector<std::vector<ICharacter*>>& _log;
    ICharacter* _tag;
};

std::vector<ICharacter*> Hits(const PooledListBase<ICharacter*>& list) {
    std::vector<ICharacter*> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

TEST(ColliderBasedTargetGenerator, StaggeredTimersAndNewestColliderFirst) {
    std::vector<FakeCharacter> targets(8);
    auto builder = std::make_unique<FakeBuilder>(targets);
    FakeBuilder& b = *builder;
    // Two timers, 0.25 s apart, every second: colliders at 1.0, 1.25, 2.0, 2.25 s.
    ColliderBasedTargetGenerator gen(std::move(builder), 2, 0.25f, 1.0f);
    ICharacter* c0 = &targets[0];
    ICharacter* c1 = &targets[1];
    const std::vector<std::vector<ICharacter*>> expected = {
        {}, {}, {}, {c0}, {c1, c0}, {c1}, {}, {&targets[2]},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame)
        EXPECT_EQ(Hits(gen.Update(0.25f)), expected[frame]) << "frame " << frame + 1;
    EXPECT_EQ(b.made, 3);
    EXPECT_EQ(gen.ActiveColliderCount(), 1);
}

TEST(ComposedSkill, TheEffectAppliesToThisFramesTargetsWhenTheCooldownAllows) {
    FakeCharacter self;
    std::vector<std::vector<ICharacter*>> log;
    std::vector<std::unique_ptr<ISkillEffect>> parts;
    FakeCharacter first, second;
    parts.push_back(std::make_unique<RecordingEffect>(log, &first));
    parts.push_back(std::make_unique<NullSkillEffect>());
    parts.push_back(std::make_unique<RecordingEffect>(log, &second));
    ActiveSkillAbstractImpl skill(std::make_unique<SelfTarget>(&self),
                                  std::make_unique<CompoundEffect>(std::move(parts)), 3,
                                  std::make_unique<EffectCooldown>(0.5f, true));
    // Calls from the owner change nothing.
    skill.SetRemainingCooldown(100);
    skill.SetLevel(7, ActiveSkillStats());
    skill.OnRemovedFromCharacter();
    EXPECT_EQ(skill.Level(), 3);
    EXPECT_TRUE(skill.IsOnPlayer());
    float cooldown = 0, remaining = 0;
    skill.GetCooldownInfo(cooldown, remaining);
    EXPECT_EQ(cooldown, 1.0f);
    EXPECT_EQ(remaining, 1.0f);

    std::vector<int> appliedFrames;
    for (int frame = 1; frame <= 8; ++frame) {
        const std::size_t before = log.size();
        skill.Update(0.25f);
        if (log.size() > before) appliedFrames.push_back(frame);
    }
    // At once (triggered initially), then every 0.5 s.
    EXPECT_EQ(appliedFrames, (std::vector<int>{1, 3, 5, 7}));
    // The parts apply in order, each to the owner.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], (std::vector<ICharacter*>{&first, &self}));
    EXPECT_EQ(log[1], (std::vector<ICharacter*>{&second, &self}));
}

TEST(ComposedSkill, CooldownForms) {
    EffectCooldown later(0.5f, false);
    EXPECT_FALSE(later.Check(0.25f));
    EXPECT_TRUE(later.Check(0.25f));  // a remainder of exactly 0 triggers
    EXPECT_FLOAT_EQ(later.Remaining(), 0.5f);
    AlwaysTrigger always;
    EXPECT_TRUE(always.Check(0));
    EXPECT_TRUE(always.Check(0));
}

}  // namespace
}  // namespace vesk
