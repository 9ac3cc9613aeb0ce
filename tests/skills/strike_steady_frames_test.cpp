// Once their pools have grown, the strike skills at their top level and a boss using every kind of
// telegraphed skill run frame after frame without a heap allocation.
#include <algorithm>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/damage_zone.h"
#include "platform/base/alloc_counter.h"
#include "skill_scene_fixture.h"
#include "skills/blade_rain.h"
#include "skills/chain_lightning.h"
#include "skills/falling_object.h"
#include "skills/lightning_strike.h"
#include "skills/meteor.h"
#include "skills/strike_skill_infos.h"
#include "skills/telegraph_indicator.h"
#include "skills/telegraphed_skill_infos.h"

namespace vesk {
namespace {

// Sets up one long fight and counts heap allocations while it runs. Templates are registered
// first, because skill definitions and other templates refer to them by id. The hero then learns
// three strike skills, and a boss with five telegraphed skills is spawned among sixteen enemies.
// Twenty seconds of play let pools and lists grow before the counted frames begin. The closing
// checks also demand signs of a real fight, since an idle scene would allocate nothing either.
class StrikeSteadyFramesTest : public test::SkillSceneFixture {
protected:
    int Template(const char* name) { return TemplateStore::Current().IdOf(name); }
    template <class C>
    C& Make(const char* name, int hint) {
        // The template has to exist before Template(name) can look up its id for the hint. The
        // returned component belongs to the template, so callers set its fields before anything is
        // spawned from it.
        Entity& t = TemplateStore::Current().Create(name);
        C& c = t.AddComponent<C>();
        EntityFactory::Instance().Hint(Template(name), hint);
        return c;
    }
};

TEST_F(StrikeSteadyFramesTest, StrikesAndABossFightAllocateNothingOnceWarm) {
    // Without a working counter a delta of 0 would prove nothing, so the test is skipped, not
    // passed.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    // Enough health to outlast the warm-up and the counted frames; SetBaseStats has to follow for
    // the new maximum to count.
    player->BaseMaxHp = 10000000;
    player->SetBaseStats(player->BaseStats);
    Make<LightningStrike>("Bolt", 64).LifeTime = 0.3f;
    Make<ChainLightning>("Spark", 64);
    // Burn comes before Rock, and Blade before Rain, because the later template stores the id of
    // the earlier one.
    Entity& burn = TemplateStore::Current().Create("Burn");
    burn.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    burn.AddComponent<DamageZone>();
    EntityFactory::Instance().Hint(Template("Burn"), 32);
    Make<Meteor>("Rock", 32).HitTemplate = Template("Burn");
    Make<FallingObject>("Blade", 128).HitHeight = -1;
    BladeRain& rain = Make<BladeRain>("Rain", 16);
    rain.FallingObject = Template("Blade");
    rain.BladeStartHeight = 20;
    rain.RainDuration = 1;
    Entity& w = TemplateStore::Current().Create("Warning");
    w.AddComponent<TelegraphIndicator>().Fill = &TemplateStore::Current().CreateChild(w, "Fill");
    EntityFactory::Instance().Hint(Template("Warning"), 64);
    EntityFactory::Instance().Hint(enemyTemplate, 64);

    auto& l = definitions->AddComponent<LightningSkillInfo>();
    // One entry per table means level 0 is also the top level, so taking each skill once below is
    // enough.
    l.DamageForLevel = {1};
    l.CooldownForLevel = {0.3f};
    l.LightningCountForLevel = {4};
    l.HitRadiusForLevel = {2};
    l.LightningStrikeTemplate = Template("Bolt");
    auto& c = definitions->AddComponent<ChainLightningSkillInfo>();
    c.DamageForLevel = {1};
    c.MaxJumpCountForLevel = {6};
    c.CooldownForLevel = {0.4f};
    c.SpeedForLevel = {30};
    c.ChainLightningTemplate = Template("Spark");
    auto& m = definitions->AddComponent<MeteorSkillInfo>();
    m.BaseDamages = {1};
    m.BaseAreaDps = {1};
    m.Cooldowns = {0.5f};
    m.Radius = {4};
    m.Duration = {2};
    m.MeteorTemplate = Template("Rock");
    for (SkillInfo* info :
         {static_cast<SkillInfo*>(&l), static_cast<SkillInfo*>(&c), static_cast<SkillInfo*>(&m)})
        ASSERT_TRUE(player->AddOrUpgradeSkill(*info));
    // A 30 by 30 square on the ground around the origin; the boss at (8, 0, 8) and the ring of
    // enemies at radius 9 both lie inside it.
    world->SetVisibleRegion(
        Quad(glm::vec3(-15, 0, -15), glm::vec3(15, 0, -15), glm::vec3(15, 0, 15), glm::vec3(-15, 0, 15)));

    // The boss: every kind of telegraphed skill, ready often.
    int bossId = -1;
    // bossId is filled in by this call and is needed below to reach the template and to spawn it.
    EnemyScript& bossTemplate = MakeEnemyTemplate("Boss", bossId);
    bossTemplate.IsBoss = true;
    bossTemplate.Speed = 0;
    bossTemplate.MaxHp = 10000000;
    bossTemplate.BossRadius = 0;
    bossTemplate.MinIntervalBetweenSkillUsage = 0.5f;
    Entity& skills = TemplateStore::Current().CreateChild(TemplateStore::Current().Get(bossId), "skills");
    auto& bm = skills.AddComponent<TelegraphedMeteorSkillInfo>();
    bm.MeteorTemplate = Template("Rock");
    bm.Count = 3;
    bm.TimeOffset = 0.2f;
    bm.Cooldown = 2;
    bm.CircularTelegraphTemplate = Template("Warning");
    auto& bl = skills.AddComponent<TelegraphedLightningSkillInfo>();
    bl.LightningStrikeTemplate = Template("Bolt");
    bl.Count = 4;
    bl.Cooldown = 2;
    bl.CircularTelegraphTemplate = Template("Warning");
    auto& bb = skills.AddComponent<TelegraphedBladeRainSkillInfo>();
    bb.BladeRainTemplate = Template("Rain");
    bb.Count = 2;
    bb.Cooldown = 2;
    bb.CircularTelegraphTemplate = Template("Warning");
    auto& bn = skills.AddComponent<BossNovaInfo>();
    // From (8, 0, 8) the origin is about 11.3 away, well within 30.
    bn.Radius = 30;
    bn.Cooldown = 2;
    bn.CircularTelegraphTemplate = Template("Warning");
    auto& bs = skills.AddComponent<BossSummonInfo>();
    bs.EnemyTemplates = {enemyTemplate};
    bs.Count = 2;
    bs.Cooldown = 2;
    bs.MaxSpawnCount = 20;  // the world stays at about 20 enemies: summons come and are killed
    bs.CircularTelegraphTemplate = Template("Warning");
    // The list type is spelled out because the five pointers have different types and a bare
    // braced list could not be deduced.
    for (TelegraphedSkillInfo* s : std::initializer_list<TelegraphedSkillInfo*>{&bm, &bl, &bb, &bn, &bs})
        bossTemplate.Skills.push_back(s);
    Spawn(bossId, glm::vec3(8, 0, 8), player);
    for (int i = 0; i < 16; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, spread the sixteen enemies around the circle
        // without two sharing a spot.
        const float a = static_cast<float>(i) * 2.4f;
        Spawn(enemyTemplate, glm::vec3(std::cos(a) * 9, 0, std::sin(a) * 9), nullptr);
    }

    StepSeconds(20);  // pools and lists grow to what the fight needs
    const float heroHp = player->Hp();
    // Opened last, so that neither the setup nor the warm-up is counted.
    const AllocScope scope;
    int warnings = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        // Warnings come and go, so the highest count of any frame is kept; the last frame alone
        // might have none.
        warnings = std::max(warnings, TelegraphIndicator::Active().Count());
    }
    EXPECT_EQ(scope.Delta(), 0u);
    // The fight really went on: warnings on the ground, the boss's blows landing, summons coming.
    EXPECT_GE(warnings, 3);
    EXPECT_LT(player->Hp(), heroHp);
    // The boss and the sixteen around it make 17, so a higher count needs summoned enemies still
    // standing at the end.
    EXPECT_GT(world->Enemies().Count(), 17);
}

}  // namespace
}  // namespace vesk
