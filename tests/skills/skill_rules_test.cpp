// Rules of the real skills that a fake skill cannot show: an upgrade changes what the skill does,
// a skill made ahead when the run starts is made once and reads its tables when learned, removal
// detaches it, each skill keeps room for its shots in its movement pool, fireballs pick their
// targets at random, and orbits speed up as they widen.
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "fake_character.h"
#include "gameplay/active_skill_base.h"
#include "skill_scene_fixture.h"
#include "skills/fireball_skill.h"
#include "skills/fireball_skill_info.h"
#include "skills/i_movement_component.h"
#include "skills/knife_throwing_info.h"
#include "skills/linear_movement.h"
#include "skills/magic_wand_skill_info.h"
#include "skills/orbital_movement.h"
#include "skills/projectile.h"
#include "skills/random_walk_movement.h"
#include "skills/sinusoidal_movement.h"
#include "skills/throwing_weapon_hit_capturer.h"

namespace vesk {
namespace {

class SkillRulesTest : public test::SkillSceneFixture {
protected:
    /// Two levels: 10 then 25 damage, one knife a burst.
    KnifeThrowingInfo& Knife() {
        auto& k = definitions->AddComponent<KnifeThrowingInfo>();
        k.DamageForLevels = {10, 25};
        k.SpeedPerLevel = {20, 20};
        k.CountPerLevel = {1, 1};
        k.CooldownPerLevel = {5, 5};
        k.PenetrationAmount = {0, 0};
        k.ProjectileTemplate = MakeProjectileTemplate("Knife");
        return k;
    }
    FireballSkillInfo& Fireball(float cooldown) {
        auto& f = definitions->AddComponent<FireballSkillInfo>();
        f.DamageForLevel = {1};
        f.SpeedForLevel = {10};
        f.CooldownForLevel = {cooldown};
        f.BlastRadiusForLevel = {1};
        f.ProjectileCountForLevel = {1};
        f.FireballProjectileTemplate = MakeProjectileTemplate("Fireball");
        return f;
    }
    MagicWandSkillInfo& Wand() {
        auto& w = definitions->AddComponent<MagicWandSkillInfo>();
        w.SpeedForLevel = {5};
        w.DamageForLevel = {1};
        w.CooldownForLevel = {10};
        w.ProjectileCountForLevel = {1};
        w.ProjectileTemplate = MakeProjectileTemplate("Bolt");
        return w;
    }
    static int Lost(const EnemyScript& e) { return e.MaxHp - e.HpComponent()->Hp(); }
};

TEST_F(SkillRulesTest, AnUpgradedKnifeHitsWithTheNextLevelsDamage) {
    KnifeThrowingInfo& k = Knife();
    ASSERT_TRUE(player->AddOrUpgradeSkill(k));
    ASSERT_TRUE(player->AddOrUpgradeSkill(k));  // level 1 before the first shot
    ASSERT_EQ(player->ActiveSkills().size(), 1u);
    EXPECT_EQ(player->ActiveSkills()[0]->Level(), 1);
    EnemyScript& target = Spawn(enemyTemplate, glm::vec3(0, 0, 10), nullptr);
    StepSeconds(1.5f);
    EXPECT_EQ(Lost(target), 25);
}

TEST_F(SkillRulesTest, APreparedKnifeIsMadeOnceAndHitsWithTheTablesAsTheyAreWhenLearned) {
    KnifeThrowingInfo& k = Knife();
    player->PrepareSkills({&k, nullptr, &k}, {});
    EXPECT_EQ(player->PreparedSkillCount(), 1);
    k.DamageForLevels = {40, 25};  // edited after the run started
    ASSERT_TRUE(player->AddOrUpgradeSkill(k));
    EXPECT_EQ(player->PreparedSkillCount(), 0);
    EnemyScript& target = Spawn(enemyTemplate, glm::vec3(0, 0, 10), nullptr);
    StepSeconds(1.5f);
    EXPECT_EQ(Lost(target), 40);
}

TEST_F(SkillRulesTest, RemovedSkillsAreNoLongerOnTheirOwner) {
    const std::vector<std::function<SkillInfo&()>> kinds = {
        [this]() -> SkillInfo& { return Knife(); },
        [this]() -> SkillInfo& { return Fireball(1); },
        [this]() -> SkillInfo& { return Wand(); },
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<IActiveSkill> skill = kinds[i]().Create(0, world.get(), player, handler);
        auto* base = dynamic_cast<ActiveSkillBase*>(skill.get());
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(skill->IsOnPlayer());
        EXPECT_EQ(base->Character(), player);
        skill->OnRemovedFromCharacter();
        EXPECT_FALSE(skill->IsOnPlayer());
        EXPECT_EQ(base->Character(), nullptr);
    }
}

// A skill keeps room in its movement pool for the shots it may have in flight from the moment it is
// made, so its first bursts in a warmed-up run take no new movements; the rooms of skills held
// together add up.
TEST_F(SkillRulesTest, EachSkillKeepsRoomForItsShotsInItsMovementPool) {
    auto free = [](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        return ObjectPoolGroup::Instance().GetPool<T>().FreeCount();
    };
    auto straight = [&] { return free(static_cast<LinearMovement*>(nullptr)); };
    auto knife = [this](MovementType type) -> SkillInfo& {
        KnifeThrowingInfo& k = Knife();
        k.MovementType = type;
        return k;
    };
    struct Kind {
        std::function<SkillInfo&()> make;
        std::function<int()> room;
        int atLeast;  ///< what the skills held so far keep in that pool
    };
    const std::vector<Kind> kinds = {
        {[this]() -> SkillInfo& { return Wand(); }, straight, 32},
        {[this]() -> SkillInfo& { return Fireball(1); }, straight, 64},
        {[&]() -> SkillInfo& { return knife(MovementType::Straight); }, straight, 128},
        {[&]() -> SkillInfo& { return knife(MovementType::Sine); },
         [&] { return free(static_cast<SinusoidalMovement*>(nullptr)); }, 64},
        {[&]() -> SkillInfo& { return knife(MovementType::RandomWalk); },
         [&] { return free(static_cast<RandomWalkMovement*>(nullptr)); }, 64},
    };
    std::vector<std::unique_ptr<IActiveSkill>> held;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        held.push_back(kinds[i].make().Create(0, world.get(), player, handler));
        EXPECT_GE(kinds[i].room(), kinds[i].atLeast);
    }
}

TEST_F(SkillRulesTest, FireballsSpreadOverTheEnemiesInRange) {
    const std::vector<glm::vec3> at = {{20, 0, 0}, {-20, 0, 0}, {0, 0, 20}, {0, 0, -20}};
    for (const glm::vec3& p : at) Spawn(enemyTemplate, p, nullptr);
    Spawn(enemyTemplate, glm::vec3(0, 0, 45), nullptr);  // beyond the range of 30
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(Fireball(1)));
    auto* fireball = dynamic_cast<FireballSkill*>(player->ActiveSkills().back().get());
    ASSERT_NE(fireball, nullptr);
    // Aimed many times over the same field: each shot takes its own pick among those in range.
    std::set<int> aimedAt;
    for (int shot = 0; shot < 24; ++shot) {
        IMovementComponent* m = fireball->BuildMovementComponent(player->Position(), glm::vec3(1, 0, 0));
        int hit = -1;
        for (std::size_t i = 0; i < at.size(); ++i)
            if (glm::length(m->Forward() - glm::normalize(at[i])) < 1e-3f) hit = static_cast<int>(i);
        m->Release();
        ASSERT_GE(hit, 0) << "shot " << shot << " aimed at no enemy in range";
        aimedAt.insert(hit);
    }
    EXPECT_GE(aimedAt.size(), 3u);
}

// The step grows as 1 / (1 + (1 - r / r0) * 0.1): by 1/0.9 at twice the start radius, 1/0.8 at three
// times, never above the turn limit.
TEST(OrbitRules, TheTurnQuickensAsTheOrbitWidens) {
    struct Case {
        float growth;    // radius units per second, grown for 1 s from radius 1
        float limit;     // radians per second
        float expected;  // radians turned in the next 0.01 s
    };
    constexpr float kTwoPi = 6.28318531f;
    constexpr float kDt = 0.01f;
    const Case cases[] = {
        {0, 100, kTwoPi * kDt},
        {1, 100, kTwoPi * kDt / 0.9f},
        {2, 100, kTwoPi * kDt / 0.8f},
        {2, 6.5f, 6.5f * kDt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        test::FakeCharacter owner;
        OrbitalMovement orbit(&owner, 1, 1, c.growth, c.limit);
        for (int i = 0; i < 100; ++i) orbit.Update(kDt, owner.stats);
        ASSERT_NEAR(orbit.ModifiedRadius(), 1 + c.growth, 1e-3f);
        const float before = orbit.Angle();
        orbit.Update(kDt, owner.stats);
        const float turned = std::fmod(orbit.Angle() - before + kTwoPi, kTwoPi);
        EXPECT_NEAR(turned, c.expected, 1e-4f);
    }
}

// Past eleven times its start radius the widening divisor would reach 0 and then turn negative,
// stalling or reversing the spin; it stops at a small positive floor instead, and the turn limit
// takes over. A start radius of 0 turns at the limit rather than giving NaN.
TEST(OrbitRules, AVeryWideOrZeroRadiusOrbitKeepsTurningForwardsUnderItsLimit) {
    struct Case {
        float radius, period, growth;  // grown for `grow` seconds first
        float grow;
        float limit;
        float expected;  // radians turned in the next 0.01 s
    };
    constexpr float kTwoPi = 6.28318531f;
    constexpr float kDt = 0.01f;
    const float slow = kTwoPi / 10 * kDt;  // a period of 10 s at the start radius
    const Case cases[] = {
        {1, 10, 1, 9.5f, 1000, slow / 0.05f},                       // just short of the floor
        {1, 10, 1, 10, 1000, slow / OrbitalMovement::kMinDivisor},  // the divisor would be 0
        {1, 10, 1, 20, 1000, slow / OrbitalMovement::kMinDivisor},  // it would be negative
        {1, 10, 1, 20, 30, 30 * kDt},                               // the limit still holds
        {0, 1, 0.5f, 1, 20, 20 * kDt},                              // no start radius
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " grown " << c.grow << " s");
        test::FakeCharacter owner;
        OrbitalMovement orbit(&owner, c.radius, c.period, c.growth, c.limit);
        EXPECT_TRUE(std::isfinite(glm::length(orbit.Position())));
        orbit.Update(c.grow, owner.stats);
        const float before = orbit.Angle();
        orbit.Update(kDt, owner.stats);
        const float turned = std::fmod(orbit.Angle() - before + kTwoPi, kTwoPi);
        EXPECT_NEAR(turned, c.expected, 1e-3f);
        EXPECT_TRUE(std::isfinite(glm::length(orbit.Position())));
        EXPECT_NEAR(glm::length(orbit.Position() - owner.position), c.radius + c.growth * (c.grow + kDt),
                    1e-4f);
    }
}

}  // namespace
}  // namespace vesk
