// The skills that surround the hero: rings of magic missiles, spiral hammers and rotating orbs, run
// on the real hero against real enemies; and the decorative spinner.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "skill_scene_fixture.h"
#include "skills/magic_missiles_info.h"
#include "skills/orbital_movement.h"
#include "skills/rotating_orbs.h"
#include "skills/rotating_orbs_skill_info.h"
#include "skills/rotation_script.h"
#include "skills/spiral_hammer_skill_info.h"

namespace vesk {
namespace {

constexpr float kPi = 3.14159265f;

class OrbitingSkillTest : public test::SkillSceneFixture {
protected:
    static int Lost(const EnemyScript& e) { return e.MaxHp - e.HpComponent()->Hp(); }
    EnemyScript& Still(const glm::vec3& at) { return Spawn(enemyTemplate, at, nullptr); }
    /// The angle of a direction on the ground, in degrees from world +x towards +z, in [0, 360).
    static float Degrees(const glm::vec3& d) {
        float a = std::atan2(d.z, d.x) * 180.0f / kPi;
        if (a < -1e-3f) a += 360.0f;
        return std::fabs(a) < 1e-3f ? 0.0f : a;
    }

    MagicMissilesInfo& Missiles(std::vector<int> counts) {
        auto& m = definitions->AddComponent<MagicMissilesInfo>();
        const std::size_t n = counts.size();
        m.BaseDamageForLevel = std::vector<float>(n, 10);
        m.BaseDamageForLevel.back() = 20;
        m.CooldownForLevel = std::vector<float>(n, 3);
        m.BladeCountForLevel = std::move(counts);
        m.SpeedForLevel = std::vector<float>(n, 10);
        m.PenetrationAmount = std::vector<int>(n, 0);
        m.PenetrationAmount.back() = 2;
        m.projectileTemplate = MakeProjectileTemplate("Blade");
        return m;
    }
    SpiralHammerSkillInfo& Hammer(float speed, float startingRadius) {
        auto& h = definitions->AddComponent<SpiralHammerSkillInfo>();
        h.DamageForLevel = {10, 20};
        h.CooldownForLevel = {3, 3};
        h.ProjectileCountForLevel = {1, 3};
        h.SpeedForLevel = {speed, speed};
        h.PassThroughAmountForLevel = {0, 0};
        h.StartingRadius = startingRadius;
        h.Projectile = MakeProjectileTemplate("Hammer");
        return h;
    }
    RotatingOrbsSkillInfo& Orbs() {
        auto& o = definitions->AddComponent<RotatingOrbsSkillInfo>();
        o.RadiusForLevel = {3, 3, 3};
        o.DamageForLevel = {5, 9, 9};
        o.OrbCountForLevel = {3, 3, 4};
        o.LinearSpeedForLevel = {6, 6, 6};
        o.OrbTemplate = MakeProjectileTemplate("Orb");
        return o;
    }
    /// Orbs on the field (clones of the orb template that carry the projectile).
    int LiveOrbs(int orbTemplate) const {
        int n = 0;
        for (auto& e : scene->Entities())
            if (e->TemplateId() == orbTemplate && e->ActiveInHierarchy() && e->GetComponent<Projectile>())
                ++n;
        return n;
    }
    RotatingOrbs& OrbSkill() { return dynamic_cast<RotatingOrbs&>(*player->ActiveSkills().back()); }
    /// The orbs' angles around the hero, in degrees, sorted.
    std::vector<float> OrbAngles() {
        std::vector<float> out;
        const auto& orbs = OrbSkill().Orbs();
        for (int i = 0; i < orbs.Count(); ++i)
            out.push_back(Degrees(orbs[i]->GetTransform().Position() - player->Position()));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A burst covers the circle evenly from world +x, one blade every 0.1 s, and the hero's extra
// projectiles join the ring.
TEST_F(OrbitingSkillTest, AMagicMissileBurstCoversTheCircleEvenly) {
    struct Case {
        int count;
        float extra;
        std::vector<float> degrees;
    };
    const Case cases[] = {{6, 0, {0, 60, 120, 180, 240, 300}}, {3, 1, {0, 90, 180, 270}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CharacterStats s;
        s.Set(StatType::ExtraProjectile, c.extra);
        player->SetBaseStats(s);
        ASSERT_TRUE(player->AddOrUpgradeSkill(Missiles({c.count})));
        StepSeconds(0.55f);
        EXPECT_EQ(world->Projectiles().Count(), 1);
        StepSeconds(0.1f * static_cast<float>(c.degrees.size()));
        std::vector<float> seen;
        for (int i = 0; i < world->Projectiles().Count(); ++i) {
            const Projectile& p = *world->Projectiles()[i];
            seen.push_back(Degrees(p.Movement()->Forward()));
            // Straight out from the hero at the skill's speed.
            EXPECT_NEAR(glm::dot(glm::normalize(p.GetTransform().Position()), p.Movement()->Forward()), 1,
                        1e-4f);
        }
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen.size(), c.degrees.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.degrees[i], 1e-3f);
        player->RemoveSkills();
        StepSeconds(2.5f);  // the blades are gone before the next case
    }
}

// Blades pass through as many enemies as the level allows, with the level's damage.
TEST_F(OrbitingSkillTest, MagicMissilesPierceAndHitWithTheirLevelsDamage) {
    MagicMissilesInfo& missiles = Missiles({1, 1});
    std::vector<EnemyScript*> line;
    for (float x : {3.0f, 5.0f, 7.0f, 9.0f}) line.push_back(&Still(glm::vec3(x, 0, 0)));
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(missiles));
    StepSeconds(1.5f);
    EXPECT_EQ(Lost(*line[0]), 10);
    EXPECT_EQ(Lost(*line[1]), 0);
    ASSERT_TRUE(player->AddOrUpgradeSkill(missiles));  // 20 damage through three enemies
    StepSeconds(3);
    EXPECT_EQ(Lost(*line[0]), 30);
    EXPECT_EQ(Lost(*line[1]), 20);
    EXPECT_EQ(Lost(*line[2]), 20);
    EXPECT_EQ(Lost(*line[3]), 0);
}

// Speed 2 pi at start radius 1: a hammer starts at world +x of the hero, is 1.5 units out after a
// second, and has made its first turn by then (a little sooner, as it turns faster when wider). At
// twice the radius and twice the speed the turn takes as long.
TEST_F(OrbitingSkillTest, ASpiralHammerCirclesTheHeroOnAWideningSpiral) {
    struct Case {
        float startingRadius, speed;
    };
    for (const Case& c : {Case{1, 2 * kPi}, Case{2, 4 * kPi}}) {
        SCOPED_TRACE(c.startingRadius);
        player->GetTransform().SetPosition(glm::vec3(0.0f));
        ASSERT_TRUE(player->AddOrUpgradeSkill(Hammer(c.speed, c.startingRadius)));
        player->GetTransform().SetPosition(glm::vec3(10, 0, -4));
        StepSeconds(0.55f);
        ASSERT_EQ(world->Projectiles().Count(), 1);
        const Projectile& hammer = *world->Projectiles()[0];
        const auto& orbit = dynamic_cast<const OrbitalMovement&>(*hammer.Movement());
        EXPECT_LT(Degrees(hammer.GetTransform().Position() - player->Position()), 30.0f);  // near +x
        int turns = 0;
        float last = orbit.Angle();
        for (int frame = 1; frame <= 30; ++frame) {
            Step();
            if (orbit.Angle() < last) {
                ++turns;
                EXPECT_GT(frame, 26) << "the first turn came too soon";
            }
            last = orbit.Angle();
        }
        EXPECT_EQ(turns, 1);
        EXPECT_NEAR(orbit.ModifiedRadius(), c.startingRadius + 0.5f + 0.5f / 30, 0.02f);
        // It follows the hero.
        player->GetTransform().SetPosition(glm::vec3(-3, 0, 2));
        Step();
        EXPECT_NEAR(glm::length(hammer.GetTransform().Position() - player->Position()),
                    orbit.ModifiedRadius(), 1e-3f);
        player->RemoveSkills();
        StepSeconds(2.5f);  // the hammer is gone before the next case
    }
}

// A level raises the count of hammers a burst releases (0.3 s apart) and their damage; with no
// pass-through each hammer hits once, here the enemy where every hammer starts.
TEST_F(OrbitingSkillTest, SpiralHammerLevelsRaiseTheCountAndDamageOfEachBurst) {
    SpiralHammerSkillInfo& hammer = Hammer(2 * kPi, 1.5f);
    EnemyScript& target = Still(glm::vec3(1.5f, 0, 0));
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(hammer));
    StepSeconds(1);
    EXPECT_EQ(Lost(target), 10);
    ASSERT_TRUE(player->AddOrUpgradeSkill(hammer));
    StepSeconds(2.6f);  // the next burst starts 3 s after the first
    EXPECT_EQ(Lost(target), 30);
    StepSeconds(0.3f);
    EXPECT_EQ(Lost(target), 50);
    StepSeconds(0.3f);
    EXPECT_EQ(Lost(target), 70);
}

// Radius 3 and speed 6: the ring turns at 2 radians per second with its orbs evenly spaced around the
// hero, not in the world's list of projectiles.
TEST_F(OrbitingSkillTest, OrbsCircleTheHeroEvenlySpacedAtTheirAngularSpeed) {
    player->GetTransform().SetPosition(glm::vec3(5, 0, 5));
    ASSERT_TRUE(player->AddOrUpgradeSkill(Orbs()));
    Step();
    RotatingOrbs& orbs = OrbSkill();
    EXPECT_FLOAT_EQ(orbs.AngularSpeed(), 2.0f);
    ASSERT_EQ(orbs.Orbs().Count(), 3);
    EXPECT_EQ(world->Projectiles().Count(), 0);
    const float start = orbs.StartingAngle();
    StepSeconds(1);
    EXPECT_NEAR(orbs.StartingAngle() - start, 2.0f, 1e-3f);
    const std::vector<float> a = OrbAngles();
    EXPECT_NEAR(a[1] - a[0], 120, 1e-2f);
    EXPECT_NEAR(a[2] - a[1], 120, 1e-2f);
    for (int i = 0; i < orbs.Orbs().Count(); ++i)
        EXPECT_NEAR(glm::length(orbs.Orbs()[i]->GetTransform().Position() - player->Position()), 3, 1e-4f);
}

// A level that only raises damage keeps the orbs (and every hit lands with the new damage); one that
// raises the count makes the whole ring anew, evenly spaced again; removal takes every orb away.
TEST_F(OrbitingSkillTest, OrbLevelsRecreateTheRingOnlyWhenTheCountChanges) {
    RotatingOrbsSkillInfo& info = Orbs();
    EnemyScript& target = Still(glm::vec3(3, 0, 0));
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    Step();
    EXPECT_EQ(Lost(target), 5);  // the first orb is made on it
    std::vector<Projectile*> before;
    for (int i = 0; i < OrbSkill().Orbs().Count(); ++i) before.push_back(OrbSkill().Orbs()[i]);

    ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    StepSeconds(1.2f);  // the next orb, 120 degrees behind, reaches it after about 1.05 s
    EXPECT_EQ(Lost(target), 14);
    ASSERT_EQ(OrbSkill().Orbs().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OrbSkill().Orbs()[i], before[static_cast<std::size_t>(i)]);
    for (Projectile* orb : before) EXPECT_TRUE(orb->GetEntity().ActiveSelf());

    ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    Step();
    ASSERT_EQ(OrbSkill().Orbs().Count(), 4);
    const std::vector<float> a = OrbAngles();
    for (std::size_t i = 1; i < a.size(); ++i) EXPECT_NEAR(a[i] - a[i - 1], 90, 1e-2f);
    EXPECT_EQ(LiveOrbs(info.OrbTemplate), 4);

    player->RemoveSkills();
    EXPECT_EQ(LiveOrbs(info.OrbTemplate), 0);
}

// The hero's extra projectiles add orbs at once; orbs made ahead for a run do not circle or hit
// until the skill is learned.
TEST_F(OrbitingSkillTest, OrbsFollowTheHerosExtraProjectilesAndWaitUntilLearned) {
    RotatingOrbsSkillInfo& info = Orbs();
    EnemyScript& target = Still(glm::vec3(3, 0, 0));
    player->PrepareSkills({&info}, {});
    StepSeconds(2);
    EXPECT_EQ(LiveOrbs(info.OrbTemplate), 0);
    EXPECT_EQ(Lost(target), 0);

    ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    Step();
    EXPECT_EQ(LiveOrbs(info.OrbTemplate), 3);
    CharacterStats s;
    s.Set(StatType::ExtraProjectile, 2);
    s.Set(StatType::SpellRadiusMultiplier, 2);
    player->BaseStats = s;  // as a passive would change them, without taking the skills off
    Step();
    EXPECT_EQ(OrbSkill().Orbs().Count(), 5);
    EXPECT_NEAR(glm::length(OrbSkill().Orbs()[0]->GetTransform().Position() - player->Position()), 6, 1e-4f);
}

TEST(RotationScript, SpinsItsEntityAboutItsAxisAtItsRate) {
    Engine engine;
    Entity& e = engine.ActiveScene().CreateEntity("spinner");
    auto& spin = e.AddComponent<RotationScript>();
    spin.RotationSpeedInDegreesPerSec = 90;
    Time::Reset();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(engine.Frame(1.0f / 30.0f));
    const glm::vec3 forward = e.GetTransform().Rotation() * glm::vec3(0, 0, 1);
    // A quarter turn about world up takes forward (+z) to +x.
    EXPECT_NEAR(glm::length(forward - glm::vec3(1, 0, 0)), 0, 1e-3f);
}

}  // namespace
}  // namespace vesk
