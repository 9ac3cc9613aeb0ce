// Lightning, chain lightning and meteors on real enemies, and the blade rain's timing.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/damage_zone.h"
#include "skill_scene_fixture.h"
#include "skills/blade_rain.h"
#include "skills/chain_lightning.h"
#include "skills/falling_object.h"
#include "skills/lightning_strike.h"
#include "skills/meteor.h"
#include "skills/strike_skill_infos.h"

namespace vesk {
namespace {

class StrikeSkillTest : public test::SkillSceneFixture {
protected:
    LightningSkillInfo& Lightning(int count, float radius = 1.5f) {
        Entity& t = TemplateStore::Current().Create("Bolt");
        t.AddComponent<LightningStrike>().LifeTime = 0.2f;
        auto& l = definitions->AddComponent<LightningSkillInfo>();
        l.DamageForLevel = {10, 25};
        l.CooldownForLevel = {5, 5};
        l.LightningCountForLevel = {count, count};
        l.HitRadiusForLevel = {radius, radius};
        l.Range = 20;
        l.LightningStrikeTemplate = TemplateStore::Current().IdOf("Bolt");
        return l;
    }
    ChainLightningSkillInfo& Chain(float jumps, float speed = 30) {
        Entity& t = TemplateStore::Current().Create("Spark");
        t.AddComponent<ChainLightning>();
        chainTemplate = TemplateStore::Current().IdOf("Spark");
        auto& c = definitions->AddComponent<ChainLightningSkillInfo>();
        c.DamageForLevel = {10};
        c.MaxJumpCountForLevel = {jumps};
        c.CooldownForLevel = {10};
        c.SpeedForLevel = {speed};
        c.ChainLightningTemplate = chainTemplate;
        return c;
    }
    /// A meteor whose burning zone and impact effect are marked templates.
    MeteorSkillInfo& MeteorDefinition() {
        zoneTemplate = MakeEffectTemplate("Zone");
        Entity& t = TemplateStore::Current().Create("Rock");
        Meteor& m = t.AddComponent<Meteor>();
        m.HitTemplate = -1;  // the zone is looked at through its own test below
        m.OnHitParticleTemplate = zoneTemplate;
        auto& d = definitions->AddComponent<MeteorSkillInfo>();
        d.BaseDamages = {40, 60};
        d.BaseAreaDps = {5, 5};
        d.Cooldowns = {3, 3};
        d.Radius = {3, 6};
        d.Duration = {2, 2};
        d.FallRange = 0;
        d.MeteorTemplate = TemplateStore::Current().IdOf("Rock");
        return d;
    }
    EnemyScript& Enemy(const glm::vec3& at) { return Spawn(enemyTemplate, at, nullptr); }
    static int Lost(const EnemyScript& e) { return 1000 - e.HpComponent()->Hp(); }
    /// Active chains, in scene order.
    std::vector<ChainLightning*> Chains() const {
        std::vector<ChainLightning*> out;
        for (auto& e : scene->Entities())
            if (e->TemplateId() == chainTemplate && e->ActiveInHierarchy())
                out.push_back(e->GetComponent<ChainLightning>());
        return out;
    }
    void SetExtraProjectiles(float n) {
        CharacterStats s = player->BaseStats;
        s.Set(StatType::ExtraProjectile, n);
        player->SetBaseStats(s);
    }

    int chainTemplate = -1;
    int zoneTemplate = -1;
};

TEST_F(StrikeSkillTest, ALightningBurstStrikesEnemiesInRangeOneShotApartAndHurtsAroundEachBolt) {
    EnemyScript& target = Enemy(glm::vec3(10, 0, 0));
    EnemyScript& beside = Enemy(glm::vec3(10, 0, 1.2f));  // within the bolt's radius, so also in range
    EnemyScript& far = Enemy(glm::vec3(-25, 0, 0));       // beyond the range of 20
    LightningSkillInfo& lightning = Lightning(3);
    ASSERT_TRUE(player->AddOrUpgradeSkill(lightning));

    // Shots fall 0.05 s apart: two frames of 1/30 s take the first, the second on the next frame.
    std::vector<int> hitsByFrame;
    for (int frame = 0; frame < 30; ++frame) {
        const int before = Lost(target) + Lost(beside);
        Step();
        hitsByFrame.push_back((Lost(target) + Lost(beside) - before) / 10);
    }
    int total = 0, framesWithHits = 0;
    for (int h : hitsByFrame) {
        total += h;
        framesWithHits += h > 0;
    }
    EXPECT_EQ(total, 6);  // three bolts, each hurting both enemies once
    EXPECT_EQ(framesWithHits, 3);
    EXPECT_EQ(Lost(target), 30);
    EXPECT_EQ(Lost(beside), 30);
    EXPECT_EQ(Lost(far), 0);

    // A level raised on the live skill strikes with the new table value.
    ASSERT_TRUE(player->AddOrUpgradeSkill(lightning));
    player->ActiveSkills().back()->SetRemainingCooldown(0);
    StepSeconds(0.5f);
    EXPECT_EQ(Lost(target), 30 + 3 * 25);
}

TEST_F(StrikeSkillTest, ABurstWithNoEnemyInRangeIsLost) {
    ASSERT_TRUE(player->AddOrUpgradeSkill(Lightning(2)));
    StepSeconds(1.0f);  // the first burst went off with no enemy at all
    EnemyScript& late = Enemy(glm::vec3(5, 0, 0));
    StepSeconds(2.0f);  // the next is 5 s away
    EXPECT_EQ(Lost(late), 0);
}

TEST_F(StrikeSkillTest, AChainHitsTheNearestNewEnemyEachJumpAndNeverTheSameTwice) {
    // A row 4 apart: the spark works along it, and the two-enemy pair at the end cannot bounce back.
    EnemyScript& a = Enemy(glm::vec3(4, 0, 0));
    EnemyScript& b = Enemy(glm::vec3(8, 0, 0));
    EnemyScript& c = Enemy(glm::vec3(12, 0, 0));
    EnemyScript& beyond = Enemy(glm::vec3(0, 0, 40));  // off the line the spark flies on along
    ASSERT_TRUE(player->AddOrUpgradeSkill(Chain(5)));
    std::vector<EnemyScript*> order;
    for (int frame = 0; frame < 120; ++frame) {
        const int la = Lost(a), lb = Lost(b), lc = Lost(c);
        Step();
        if (Lost(a) > la) order.push_back(&a);
        if (Lost(b) > lb) order.push_back(&b);
        if (Lost(c) > lc) order.push_back(&c);
    }
    EXPECT_EQ(order, (std::vector<EnemyScript*>{&a, &b, &c}));
    EXPECT_EQ(Lost(beyond), 0);
}

TEST_F(StrikeSkillTest, AChainWithNoJumpsLeftIsReleasedOnArrivalAndOneWithoutATargetFliesOnThenGoes) {
    EnemyScript& a = Enemy(glm::vec3(3, 0, 0));
    ASSERT_TRUE(player->AddOrUpgradeSkill(Chain(0)));
    StepSeconds(0.55f);
    ASSERT_EQ(Chains().size(), 1u);
    StepSeconds(0.3f);
    EXPECT_EQ(Lost(a), 10);
    EXPECT_TRUE(Chains().empty());

    // With jumps left but nobody else near, it waits, flies on in its last direction and goes
    // 2.3 s after its hit.
    definitions->GetComponent<ChainLightningSkillInfo>()->MaxJumpCountForLevel = {3};
    player->RemoveSkills();
    ASSERT_TRUE(player->AddOrUpgradeSkill(*definitions->GetComponent<ChainLightningSkillInfo>()));
    float hitAt = -1;
    glm::vec3 atHit(0.0f);
    for (int frame = 0; frame < 150; ++frame) {
        const int before = Lost(a);
        Step();
        if (Lost(a) > before) {
            hitAt = Time::GameTime();
            atHit = Chains().at(0)->GetTransform().Position();
        }
        if (hitAt < 0) continue;
        if (Chains().empty()) break;
        if (Time::GameTime() - hitAt > 1.0f) {
            EXPECT_GT(Chains()[0]->GetTransform().Position().x - atHit.x, 10.0f);  // on along +x
        }
    }
    ASSERT_GE(hitAt, 0);
    EXPECT_EQ(Lost(a), 20);
    const float goneAfter = Time::GameTime() - hitAt;
    EXPECT_NEAR(goneAfter, 2.3f, 2 * kDt);
}

TEST_F(StrikeSkillTest, TwoChainsOnOneEnemyBothLetGoWhenItDiesSoNeitherHitsItsPooledSuccessor) {
    EnemyScript& prey = Enemy(glm::vec3(8, 0, 0));
    SetExtraProjectiles(1);                               // two sparks per burst, 0.2 s apart
    ASSERT_TRUE(player->AddOrUpgradeSkill(Chain(4, 6)));  // slow: 8 units take over a second
    StepSeconds(0.8f);
    const auto chains = Chains();
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0]->CurrentTarget(), &prey);
    ASSERT_EQ(chains[1]->CurrentTarget(), &prey);
    ASSERT_EQ(prey.OnDestroyed().Count(), 2);

    prey.ApplyDamage(100000);  // killed by something else while both sparks chase it
    EXPECT_EQ(chains[0]->CurrentTarget(), nullptr);
    EXPECT_EQ(chains[1]->CurrentTarget(), nullptr);
    EXPECT_EQ(prey.OnDestroyed().Count(), 0);

    // The pool hands the same enemy out again, beyond the sparks' reach: neither may chase it.
    EnemyScript& successor = Enemy(glm::vec3(-30, 0, 0));
    ASSERT_EQ(&successor, &prey);
    StepSeconds(0.2f);
    EXPECT_NE(chains[0]->CurrentTarget(), &successor);
    EXPECT_NE(chains[1]->CurrentTarget(), &successor);
}

TEST_F(StrikeSkillTest, ExtraProjectilesAddChainsButNotMeteors) {
    SetExtraProjectiles(2);
    ASSERT_TRUE(player->AddOrUpgradeSkill(Chain(0)));
    StepSeconds(1.0f);
    EXPECT_EQ(Chains().size(), 3u);

    world->SetVisibleRegion(
        Quad(glm::vec3(-5, 0, -5), glm::vec3(5, 0, -5), glm::vec3(5, 0, 5), glm::vec3(-5, 0, 5)));
    ASSERT_TRUE(player->AddOrUpgradeSkill(MeteorDefinition()));
    const int rock = TemplateStore::Current().IdOf("Rock");
    StepSeconds(0.55f);
    EXPECT_EQ(ActiveClones(rock), 1);
    StepSeconds(2.5f);  // before the next cooldown: the first has landed, none new
    EXPECT_EQ(ActiveClones(rock), 0);
    StepSeconds(0.6f);
    EXPECT_EQ(ActiveClones(rock), 1);
}

TEST_F(StrikeSkillTest, AMeteorExplodesWithTheRadiusItWasThrownWithAndLeavesAZoneAsWideForItsDuration) {
    // The burning zone: a trigger on the enemy layer that is a real DamageZone.
    Entity& zt = TemplateStore::Current().Create("Burn");
    zt.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
    zt.AddComponent<DamageZone>();
    MeteorSkillInfo& d = MeteorDefinition();
    TemplateStore::Current().Get(d.MeteorTemplate).GetComponent<Meteor>()->HitTemplate =
        TemplateStore::Current().IdOf("Burn");
    world->SetVisibleRegion(Quad(glm::vec3(29.99f, 0, -0.01f), glm::vec3(30.01f, 0, -0.01f),
                                 glm::vec3(30.01f, 0, 0.01f), glm::vec3(29.99f, 0, 0.01f)));
    EnemyScript& centre = Enemy(glm::vec3(30, 0, 0));
    EnemyScript& edge = Enemy(glm::vec3(34.5f, 0, 0));  // outside radius 3, inside 6
    ASSERT_TRUE(player->AddOrUpgradeSkill(d));
    StepSeconds(0.55f);            // thrown with radius 3
    player->AddOrUpgradeSkill(d);  // level 1: radius 6, damage 60, before the impact
    StepSeconds(1.0f);
    // The damage is read at the hit (60, plus what the zone has burnt since), the radius was fixed
    // at the throw.
    EXPECT_GE(Lost(centre), 60);
    EXPECT_LT(Lost(centre), 65);
    EXPECT_EQ(Lost(edge), 0);

    Entity* zone = nullptr;
    for (auto& e : scene->Entities())
        if (e->TemplateId() == TemplateStore::Current().IdOf("Burn") && e->ActiveInHierarchy())
            zone = e.get();
    ASSERT_NE(zone, nullptr);
    EXPECT_FLOAT_EQ(zone->GetTransform().LocalScale().x, 3.0f);
    const int burning = Lost(centre);
    StepSeconds(1.0f);
    EXPECT_GT(Lost(centre), burning);  // 5 per second for the zone's 2 s
    EXPECT_EQ(Lost(edge), 0);
    StepSeconds(1.5f);
    EXPECT_FALSE(zone->ActiveInHierarchy());
}

TEST_F(StrikeSkillTest, ABladeRainDropsTwoBladesASecondForFiveSecondsAndGoesThreeSecondsAfterTheLast) {
    Entity& blade = TemplateStore::Current().Create("Blade");
    blade.AddComponent<FallingObject>();
    Entity& rainTemplate = TemplateStore::Current().Create("Rain");
    rainTemplate.AddComponent<BladeRain>().FallingObject = TemplateStore::Current().IdOf("Blade");
    const int bladeId = TemplateStore::Current().IdOf("Blade");

    struct Ended {
        int id = -2;
        void On(int i) { id = i; }
    } ended;
    BladeRain* rain = EntityFactory::Instance().Instantiate<BladeRain>(
        TemplateStore::Current().IdOf("Rain"), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    rain->Init(world.get(), player, nullptr, glm::vec3(0.0f), 4,
               EventDispatcher<int>::Bind<&Ended::On>(&ended));
    // Counted over whole seconds starting between two blades, so no blade falls on a boundary.
    StepSeconds(0.25f);
    std::vector<int> made;
    int total = 0;
    for (int second = 0; second < 5; ++second) {
        StepSeconds(1.0f);
        int n = 0;
        for (auto& e : scene->Entities()) n += e->TemplateId() == bladeId;
        made.push_back(n - total);
        total = n;
    }
    EXPECT_EQ(made, (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_TRUE(rain->Finished());
    StepSeconds(2.6f);  // the last blade fell at 5 s
    EXPECT_EQ(ended.id, -2);
    StepSeconds(0.3f);
    EXPECT_EQ(ended.id, rain->Id);
    EXPECT_FALSE(rain->GetEntity().ActiveInHierarchy());
}

}  // namespace
}  // namespace vesk
