#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/game_fixture.h"
#include "characters/passive_skill_info.h"
#include "platform/base/alloc_counter.h"
#include "run/xp_drop_script.h"
#include "skills/fireball_skill_info.h"
#include "skills/knife_throwing_info.h"
#include "skills/magic_wand_skill_info.h"
#include "skills/throwing_weapon_hit_capturer.h"
#include "waves/drop_collection_system.h"

namespace vesk {
namespace {

class ForwardDrops : public IWorldListener {
public:
    explicit ForwardDrops(DropCollectionSystem& c) : _c(c) {}
    void OnEnemyDestroyed(EnemyScript&) override {}
    void OnProjectileDestroyed(Projectile&) override {}
    void BeforeDropDestroyed(XpDropScript& drop) override { _c.BeforeDropDestroyed(drop); }

private:
    DropCollectionSystem& _c;
};

/// A fight that keeps going: the hero circles with three projectile skills while enemies chase it,
/// die, drop gems, coins and heals that fly in, and are replaced on a ring around the hero.
class SteadyFramesTest : public test::GameFixture {
protected:
    int Drop(const std::string& name, DropType type) {
        Entity& t = TemplateStore::Current().Create(name);
        t.SetLayer(Layer("Drop"));
        t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        t.AddComponent<XpDropScript>().DropType = type;
        return TemplateStore::Current().IdOf(name);
    }
    int Shot(const std::string& name, bool explode, int hitFx, int blastFx) {
        Entity& t = TemplateStore::Current().Create(name);
        Entity& child = TemplateStore::Current().CreateChild(t, "hitbox");
        child.SetLayer(Layer("Projectile"));
        child.AddComponent<SphereCollider>(0.4f).SetIsTrigger(true);
        child.AddComponent<ThrowingWeaponHitCapturer>();
        auto& p = t.AddComponent<Projectile>();
        p.ExplodeOnHit = explode;
        p.HitParticle = hitFx;
        p.ExplosionTemplate = blastFx;
        p.OverrideHitParticleColor = true;
        return TemplateStore::Current().IdOf(name);
    }
    /// A grunt that dies in a few hits, chases at speed 4 and drops `drops`; its template id.
    int Grunt(int hitFx, int blastFx, std::vector<DropConfiguration> drops) {
        int id = -1;
        EnemyScript& grunt = MakeEnemyTemplate("Grunt", id);
        grunt.MaxHp = 30;
        grunt.Speed = 4;
        grunt.HitParticleTemplate = hitFx;
        grunt.DeathParticleTemplate = blastFx;
        grunt.Drops = std::move(drops);
        return id;
    }
    /// Every frame the drops fly in, the hero circles, and the enemies that died are replaced on a
    /// ring 25 units around it, up to 60; `spawned` counts every grunt made.
    void DriveCirclingFight(PlayerScript& hero, DropCollectionSystem& collection, int gruntId, int& spawned) {
        MakeDriver().after = [this, &hero, &collection, gruntId, &spawned](float dt) {
            collection.Update(*world, dt, hero, 100);
            const float t = static_cast<float>(Time::GameTime());
            hero.MovementDir = glm::vec2(std::cos(t * 0.5f), std::sin(t * 0.5f));
            while (world->Enemies().Count() < 60) {
                const float a = static_cast<float>(spawned++) * 2.399f;
                Spawn(gruntId, hero.Position() + glm::vec3(std::cos(a), 0, std::sin(a)) * 25.0f, &hero);
            }
        };
    }
};

TEST_F(SteadyFramesTest, AWarmedUpFightAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    const int hitFx = MakeEffectTemplate("Spark"), blastFx = MakeEffectTemplate("Blast");
    // Only kinds that the wide collection radius pulls in, so the drops on the ground stay few.
    const int gruntId =
        Grunt(hitFx, blastFx, {{Drop("Gem", DropType::Xp), 6}, {Drop("Coin", DropType::Coin), 2}, {-1, 1}});

    PlayerScript& hero = MakePlayer();
    hero.BaseMaxHp = 1000000;
    hero.MovementSpeed = 3;  // slow enough for the enemies to catch up
    hero.LevelUpParticle = blastFx;
    hero.DamageTakenParticle = hitFx;
    Step();
    Entity& defs = scene->CreateEntity("skills");
    auto& knife = defs.AddComponent<KnifeThrowingInfo>();
    knife.DamageForLevels = {12};
    knife.SpeedPerLevel = {25};
    knife.CountPerLevel = {3};
    knife.CooldownPerLevel = {0.6f};
    knife.PenetrationAmount = {1};
    knife.MovementType = MovementType::Sine;
    knife.ProjectileTemplate = Shot("Knife", false, hitFx, -1);
    auto& fire = defs.AddComponent<FireballSkillInfo>();
    fire.DamageForLevel = {20};
    fire.SpeedForLevel = {18};
    fire.CooldownForLevel = {0.8f};
    fire.BlastRadiusForLevel = {3};
    fire.ProjectileCountForLevel = {2};
    fire.FireballProjectileTemplate = Shot("Fireball", true, hitFx, blastFx);
    auto& wand = defs.AddComponent<MagicWandSkillInfo>();
    wand.SpeedForLevel = {30};
    wand.DamageForLevel = {8};
    wand.CooldownForLevel = {0.4f};
    wand.ProjectileCountForLevel = {2};
    wand.ProjectileTemplate = Shot("Bolt", false, -1, -1);
    CharacterStats wide;
    wide.Set(StatType::CollectionDistanceMultiplier, 20);
    hero.SetBaseStats(wide);
    ASSERT_TRUE(hero.AddOrUpgradeSkill(knife));
    ASSERT_TRUE(hero.AddOrUpgradeSkill(fire));
    ASSERT_TRUE(hero.AddOrUpgradeSkill(wand));

    DropCollectionSystem collection;
    ForwardDrops forward(collection);
    world->Listeners.push_back(&forward);
    int spawned = 0;
    DriveCirclingFight(hero, collection, gruntId, spawned);

    StepSeconds(30);  // warm-up: every pool, list and physics buffer reaches its size
    const int kills = spawned;
    AllocScope scope;
    Step(300);
    EXPECT_EQ(scope.Delta(), 0u);
    EXPECT_GT(spawned - kills, 20);  // the fight went on: enemies died and were replaced
    EXPECT_GT(hero.Level(), 3);
    EXPECT_TRUE(hero.IsAlive());
    world->Listeners.clear();
    collection.Teardown();
}

// A run prepares every skill the hero can learn when it starts; learning one at a level-up later
// (each kind of flight and aim, and a passive) and raising it must then allocate nothing, neither
// the level-up itself nor the frames in which the new skill first fires.
TEST_F(SteadyFramesTest, LearningAndRaisingEachKindOfSkillInAWarmedUpRunAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    const int hitFx = MakeEffectTemplate("Spark"), blastFx = MakeEffectTemplate("Blast");
    const int gem = Drop("Gem", DropType::Xp);
    const int gruntId = Grunt(hitFx, blastFx, {{gem, 6}, {-1, 1}});

    PlayerScript& hero = MakePlayer();
    hero.BaseMaxHp = 1000000;
    hero.MovementSpeed = 3;
    hero.MaxActiveSkillCount = 6;
    hero.LevelUpParticle = blastFx;
    Step();
    Entity& defs = scene->CreateEntity("skills");
    auto& wand = defs.AddComponent<MagicWandSkillInfo>();
    wand.Name = "wand";
    wand.SpeedForLevel = {30, 32};
    wand.DamageForLevel = {8, 10};
    wand.CooldownForLevel = {0.4f, 0.35f};
    wand.ProjectileCountForLevel = {2, 3};
    wand.ProjectileTemplate = Shot("Bolt", false, -1, -1);
    auto& fire = defs.AddComponent<FireballSkillInfo>();
    fire.Name = "fireball";
    fire.DamageForLevel = {20, 25};
    fire.SpeedForLevel = {18, 20};
    fire.CooldownForLevel = {0.8f, 0.7f};
    fire.BlastRadiusForLevel = {3, 4};
    fire.ProjectileCountForLevel = {2, 3};
    fire.FireballProjectileTemplate = Shot("Fireball", true, hitFx, blastFx);
    std::vector<SkillInfo*> learnable = {&wand, &fire};
    const int knifeShot = Shot("Knife", false, hitFx, -1);
    for (MovementType flight : {MovementType::Straight, MovementType::Sine, MovementType::RandomWalk}) {
        auto& knife = defs.AddComponent<KnifeThrowingInfo>();
        knife.Name = "knife " + std::to_string(static_cast<int>(flight));
        knife.DamageForLevels = {12, 14};
        knife.SpeedPerLevel = {25, 26};
        knife.CountPerLevel = {3, 5};
        knife.CooldownPerLevel = {0.6f, 0.5f};
        knife.PenetrationAmount = {1, 2};
        knife.MovementType = flight;
        knife.ProjectileTemplate = knifeShot;
        learnable.push_back(&knife);
    }
    auto& haste = defs.AddComponent<PassiveSkillInfo>();
    haste.Name = "a passive with a long name that a string keeps on the heap";
    haste.StatType = StatType::MovementSpeedMultiplier;
    haste.ValuePerLevel = {1.1f, 1.2f, 1.3f};

    CharacterStats wide;
    wide.Set(StatType::CollectionDistanceMultiplier, 20);
    hero.SetBaseStats(wide);
    hero.PrepareSkills(learnable, {&haste});
    // The fight grows fiercer with every skill; the scene's pools are sized for the fiercest, as the
    // content's pool hints size them in the game.
    for (int id : {wand.ProjectileTemplate, fire.FireballProjectileTemplate, knifeShot})
        EntityFactory::Instance().Hint(id, 300);
    for (int id : {hitFx, blastFx, gem}) EntityFactory::Instance().Hint(id, 300);
    EXPECT_EQ(hero.PreparedSkillCount(), 5);
    ASSERT_TRUE(hero.AddOrUpgradeSkill(wand));  // the run's first skill

    DropCollectionSystem collection;
    ForwardDrops forward(collection);
    world->Listeners.push_back(&forward);
    int spawned = 0;
    DriveCirclingFight(hero, collection, gruntId, spawned);
    StepSeconds(30);
    handler->RemoveListener(&events);  // the fixture's event log grows with every level-up

    for (SkillInfo* info : learnable) {
        AllocScope learn;
        ASSERT_TRUE(hero.AddOrUpgradeSkill(*info));
        Step(90);  // bursts of the new skill fly and hit
        EXPECT_EQ(learn.Delta(), 0u) << "learning " << info->Name;
    }
    for (int level = 0; level < 3; ++level) {
        AllocScope learn;
        ASSERT_TRUE(hero.AddOrUpgradeSkill(haste));
        Step(10);
        EXPECT_EQ(learn.Delta(), 0u) << "passive to level " << level;
    }
    for (SkillInfo* info : learnable) {
        AllocScope raise;
        ASSERT_TRUE(hero.AddOrUpgradeSkill(*info));
        Step(90);
        EXPECT_EQ(raise.Delta(), 0u) << "raising " << info->Name;
    }

    ASSERT_EQ(hero.ActiveSkills().size(), learnable.size());
    for (const auto& [info, skill] : hero.ActiveSkillInfoMapping())
        EXPECT_EQ(skill->Level(), 1) << info->Name;
    EXPECT_EQ(hero.PassiveSkills().front()->Level(), 2);
    EXPECT_EQ(hero.PreparedSkillCount(), 0);
    EXPECT_TRUE(hero.IsAlive());
    world->Listeners.clear();
    collection.Teardown();
}

}  // namespace
}  // namespace vesk
