// The area, aura and orbiting skills in a warmed-up fight: learning each one at a level-up (as the
// run makes them all ahead) and raising it allocates nothing, neither the level-up nor the frames
// in which the skill first shows, blasts and hits.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/game_fixture.h"
#include "platform/base/alloc_counter.h"
#include "platform/render/shader_property.h"
#include "skills/frost_aura_skill_info.h"
#include "skills/holy_shield_info.h"
#include "skills/magic_missiles_info.h"
#include "skills/mine_skill_info.h"
#include "skills/nova_skill_info.h"
#include "skills/rotating_orbs_skill_info.h"
#include "skills/spiral_hammer_skill_info.h"
#include "skills/throwing_weapon_hit_capturer.h"

namespace vesk {
namespace {

class AreaSkillsSteadyTest : public test::GameFixture {
protected:
    // The Projectile sits on the root and its trigger sphere on a child in the Projectile layer,
    // with the capturer beside the collider. The shots that do not explode pass -1 as blastFx, the
    // id used for no template.
    int Shot(const std::string& name, bool explode, int hitFx, int blastFx, float lifetime) {
        Entity& t = TemplateStore::Current().Create(name);
        Entity& child = TemplateStore::Current().CreateChild(t, "hitbox");
        child.SetLayer(Layer("Projectile"));
        child.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        child.AddComponent<ThrowingWeaponHitCapturer>();
        auto& p = t.AddComponent<Projectile>();
        p.ExplodeOnHit = explode;
        p.HitParticle = hitFx;
        p.ExplosionTemplate = blastFx;
        p.DestroyTime = lifetime;
        return TemplateStore::Current().IdOf(name);
    }
};

TEST_F(AreaSkillsSteadyTest, LearningAndRaisingEachInAWarmedUpFightAllocatesNothing) {
    // With counting off the Delta checks would prove nothing, so the test is skipped instead of
    // passing.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    ShaderProperty::Id("_Color");  // named once at load by the content's materials in the game
    Layers::Current().SetCollision(Layer("Projectile"), Layer("Player"), false);
    const int hitFx = MakeEffectTemplate("Spark"), blastFx = MakeEffectTemplate("Blast");
    int gruntId = -1;
    EnemyScript& grunt = MakeEnemyTemplate("Grunt", gruntId);
    grunt.MaxHp = 40;
    grunt.Speed = 4;
    grunt.HitParticleTemplate = hitFx;

    PlayerScript& hero = MakePlayer();
    // Enough health to outlast 20 s of warm-up and the 1560 frames stepped after it, since a dead
    // hero would spoil the fight being measured.
    hero.BaseMaxHp = 1000000;
    hero.MovementSpeed = 3;
    hero.MaxActiveSkillCount = 8;
    Step();
    Entity& defs = scene->CreateEntity("skills");
    auto& nova = defs.AddComponent<NovaSkillInfo>();
    nova.Name = "nova";
    // Each per-level list has two values because each skill is learned once and raised once.
    nova.DamageForLevel = {14, 18};
    nova.CooldownForLevel = {1.0f, 0.8f};
    nova.RadiusForLevel = {5, 6};
    nova.NovaParticleTemplate = MakeEffectTemplate("NovaFx");
    auto& aura = defs.AddComponent<FrostAuraSkillInfo>();
    aura.Name = "aura";
    aura.AreaDpsForLevel = {6, 8};
    aura.CooldownForLevel = {0.5f, 0.5f};
    aura.RadiusForLevel = {3.5f, 4};
    aura.AuraTemplate = TemplateStore::Current().IdOf(TemplateStore::Current().Create("AuraRing").Name());
    auto& shield = defs.AddComponent<HolyShieldInfo>();
    shield.Name = "shield";
    shield.CooldownForLevel = {2, 1.5f};
    shield.DurationForLevel = {1, 1};
    shield.ShieldTemplate = TemplateStore::Current().IdOf(TemplateStore::Current().Create("Bubble").Name());
    auto& mine = defs.AddComponent<MineSkillInfo>();
    mine.Name = "mine";
    mine.DamagePerLevel = {30, 40};
    mine.ExplosionRadiusForLevel = {3, 3.5f};
    mine.CooldownForLevel = {0.6f, 0.5f};
    mine.MineTemplate = Shot("Mine", true, hitFx, blastFx, 8);
    auto& missiles = defs.AddComponent<MagicMissilesInfo>();
    missiles.Name = "missiles";
    missiles.BaseDamageForLevel = {8, 10};
    missiles.CooldownForLevel = {0.8f, 0.7f};
    missiles.BladeCountForLevel = {6, 8};
    missiles.SpeedForLevel = {16, 17};
    missiles.PenetrationAmount = {0, 1};
    missiles.projectileTemplate = Shot("Blade", false, hitFx, -1, 1.2f);
    auto& hammer = defs.AddComponent<SpiralHammerSkillInfo>();
    hammer.Name = "hammer";
    hammer.DamageForLevel = {12, 15};
    hammer.CooldownForLevel = {1.5f, 1.2f};
    hammer.ProjectileCountForLevel = {2, 4};
    hammer.SpeedForLevel = {8, 9};
    hammer.PassThroughAmountForLevel = {2, 3};
    hammer.StartingRadius = 2;
    hammer.Projectile = Shot("Hammer", false, hitFx, -1, 3.5f);
    auto& orbs = defs.AddComponent<RotatingOrbsSkillInfo>();
    orbs.Name = "orbs";
    orbs.RadiusForLevel = {3, 3.5f};
    orbs.DamageForLevel = {6, 8};
    orbs.OrbCountForLevel = {2, 5};
    orbs.LinearSpeedForLevel = {7, 8};
    // The lifetime of 1000 lies far beyond the length of the test, unlike the 1.2 to 8 given to
    // the other shots.
    orbs.OrbTemplate = Shot("Orb", false, hitFx, -1, 1000);
    const std::vector<SkillInfo*> learnable = {&nova, &aura, &shield, &mine, &missiles, &hammer, &orbs};

    // Preparing the skills and hinting 300 of each listed shot and effect happens before the first
    // AllocScope opens, so what they allocate is not counted.
    hero.PrepareSkills(learnable, {});
    for (int id : {mine.MineTemplate, missiles.projectileTemplate, hammer.Projectile, hitFx, blastFx})
        EntityFactory::Instance().Hint(id, 300);
    EXPECT_EQ(hero.PreparedSkillCount(), static_cast<int>(learnable.size()));

    int spawned = 0;
    // Runs in the counted frames too, so it must not allocate. The heading turns 0.5 rad per
    // second, a full circle in about 12.6 s, which keeps the hero on the move.
    MakeDriver().after = [&](float) {
        const float t = static_cast<float>(Time::GameTime());
        hero.MovementDir = glm::vec2(std::cos(t * 0.5f), std::sin(t * 0.5f));
        while (world->Enemies().Count() < 60) {
            // Each spawn is turned 2.399 rad, about 137 degrees, from the last, which spreads
            // newcomers around a circle 20 units from the hero instead of stacking them in one
            // spot.
            const float a = static_cast<float>(spawned++) * 2.399f;
            Spawn(gruntId, hero.Position() + glm::vec3(std::cos(a), 0, std::sin(a)) * 20.0f, &hero);
        }
    };
    StepSeconds(20);  // warm-up: enemies chase and the pools and lists reach their size
    // From here on the fixture's listener hears nothing, so no work it does on an event can show
    // up in the counts.
    handler->RemoveListener(&events);

    // A fresh scope for each skill keeps its allocations out of the next result and lets the
    // message name the skill. The scope opens before the level-up, so both that and the 90 frames
    // count.
    for (SkillInfo* info : learnable) {
        AllocScope learn;
        ASSERT_TRUE(hero.AddOrUpgradeSkill(*info));
        Step(90);  // the new skill shows, fires and hits
        EXPECT_EQ(learn.Delta(), 0u) << "learning " << info->Name;
    }
    // The seven skills have been learned by now, so each raise is measured with the others at
    // work.
    for (SkillInfo* info : learnable) {
        AllocScope raise;
        ASSERT_TRUE(hero.AddOrUpgradeSkill(*info));
        Step(90);
        EXPECT_EQ(raise.Delta(), 0u) << "raising " << info->Name;
    }
    AllocScope steady;
    Step(300);
    EXPECT_EQ(steady.Delta(), 0u) << "with every skill at work";
    // At most 60 are kept in the fight at once, so more than 100 spawned means at least 41 were
    // replaced.
    EXPECT_GT(spawned, 100);  // the fight went on: enemies died and were replaced
    EXPECT_TRUE(hero.IsAlive());
}

}  // namespace
}  // namespace vesk
