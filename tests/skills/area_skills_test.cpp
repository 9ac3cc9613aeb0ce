// The skills that act around the hero: nova blasts, the frost aura's ticks, the holy shield's
// immunity and the mines, run on the real hero against real enemies.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "skill_scene_fixture.h"
#include "skills/frost_aura_skill.h"
#include "skills/frost_aura_skill_info.h"
#include "skills/holy_shield.h"
#include "skills/holy_shield_info.h"
#include "skills/mine_skill_info.h"
#include "skills/nova_skill.h"
#include "skills/nova_skill_info.h"

namespace vesk {
namespace {

class AreaSkillTest : public test::SkillSceneFixture {
protected:
    static int Lost(const EnemyScript& e) { return e.MaxHp - e.HpComponent()->Hp(); }
    /// The hero's stats before any skill is taken (setting them later would drop the skills).
    void HeroStats(StatType type, float value) {
        CharacterStats s;
        s.Set(type, value);
        player->SetBaseStats(s);
    }
    EnemyScript& Still(const glm::vec3& at) { return Spawn(enemyTemplate, at, nullptr); }

    NovaSkillInfo& Nova() {
        auto& n = definitions->AddComponent<NovaSkillInfo>();
        n.DamageForLevel = {10, 25};
        n.CooldownForLevel = {2, 2};
        n.RadiusForLevel = {4, 7};
        n.NovaParticleTemplate = MakeEffectTemplate("NovaFx");
        return n;
    }
    FrostAuraSkillInfo& Aura() {
        auto& a = definitions->AddComponent<FrostAuraSkillInfo>();
        a.AreaDpsForLevel = {20, 30};
        a.CooldownForLevel = {0.5f, 0.5f};
        a.RadiusForLevel = {3, 5};
        a.AuraTemplate = MakeEffectTemplate("AuraFx");
        TemplateStore::Current().Get(a.AuraTemplate).GetComponent<test::EffectMarker>()->lifetime = 1e9f;
        return a;
    }
    HolyShieldInfo& Shield(float duration) {
        auto& h = definitions->AddComponent<HolyShieldInfo>();
        h.CooldownForLevel = {5};
        h.DurationForLevel = {duration};
        if (TemplateStore::Current().IdOf("Bubble") < 0) TemplateStore::Current().Create("Bubble");
        h.ShieldTemplate = TemplateStore::Current().IdOf("Bubble");
        return h;
    }
    /// Mines that go off on the first touch; the hero stands on them without setting them off, as
    /// the game's layers have it.
    MineSkillInfo& Mine() {
        Layers::Current().SetCollision(Layer("Projectile"), Layer("Player"), false);
        const int id = MakeProjectileTemplate("Mine");
        Entity& t = TemplateStore::Current().Get(id);
        t.GetComponent<Projectile>()->ExplodeOnHit = true;
        t.GetComponent<Projectile>()->DestroyTime = 30;
        t.GetTransform().GetChild(0)->GetEntity().SetLayer(Layer("Projectile"));
        auto& m = definitions->AddComponent<MineSkillInfo>();
        m.DamagePerLevel = {30, 50};
        m.ExplosionRadiusForLevel = {3, 6};
        m.CooldownForLevel = {2, 2};
        m.MineTemplate = id;
        return m;
    }
    Entity* LiveClone(int templateId) const {
        for (auto& e : scene->Entities())
            if (e->TemplateId() == templateId && e->ActiveInHierarchy()) return e.get();
        return nullptr;
    }
};

// The first blast comes half a second after the skill is taken; each hits every enemy within the
// radius once, and a level raises both the damage and the reach.
TEST_F(AreaSkillTest, NovaBlastsHitEveryEnemyInItsRadiusWithItsLevelsDamage) {
    NovaSkillInfo& nova = Nova();
    EnemyScript& near = Still(glm::vec3(2, 0, 0));
    EnemyScript& mid = Still(glm::vec3(0, 0, -6));
    EnemyScript& far = Still(glm::vec3(-9, 0, 0));
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(nova));
    StepSeconds(0.4f);
    EXPECT_EQ(Lost(near), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Lost(near), 10);
    EXPECT_EQ(Lost(mid), 0);
    EXPECT_EQ(Lost(far), 0);
    // The blast's look rides on the hero at its radius.
    Entity* fx = LiveClone(nova.NovaParticleTemplate);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Parent(), &player->GetTransform());
    EXPECT_NEAR(fx->GetTransform().LocalScale().x, 4.0f, 1e-5f);

    ASSERT_TRUE(player->AddOrUpgradeSkill(nova));
    StepSeconds(2.0f);  // the next blast, 2 s after the first
    EXPECT_EQ(Lost(near), 35);
    EXPECT_EQ(Lost(mid), 25);
    EXPECT_EQ(Lost(far), 0);
}

// A frame that overshoots the period does not delay the next blast, and the hero's cooldown
// multiplier shortens the period.
TEST_F(AreaSkillTest, NovaCarriesTheOvershootIntoItsNextPeriod) {
    struct Case {
        float cooldownMultiplier;
        float firstFrame;  // one long frame that fires the first blast
        float quiet;       // still no second blast after this much more
        float second;      // the second blast by then
    };
    const Case cases[] = {{1, 2.5f, 1.25f, 0.25f}, {0.5f, 1.25f, 0.5f, 0.25f}};
    NovaSkillInfo& nova = Nova();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldownMultiplier);
        HeroStats(StatType::CooldownMultiplier, c.cooldownMultiplier);
        EnemyScript& target = Still(glm::vec3(1, 0, 1));
        Step();
        std::unique_ptr<IActiveSkill> skill = nova.Create(0, world.get(), player, handler);
        skill->Update(c.firstFrame);
        EXPECT_EQ(Lost(target), 10);
        skill->Update(c.quiet);
        EXPECT_EQ(Lost(target), 10);
        skill->Update(c.second);
        EXPECT_EQ(Lost(target), 20);
        world->DestroyEnemy(&target);
    }
}

// The aura ticks once per base cooldown whatever the hero's cooldown multiplier; its reach grows
// with the hero's spell radius; each tick deals one period's worth of area damage.
TEST_F(AreaSkillTest, FrostAuraTicksOnItsOwnPeriodOverTheHerosSpellRadius) {
    CharacterStats s;
    s.Set(StatType::CooldownMultiplier, 0.25f);
    s.Set(StatType::SpellRadiusMultiplier, 2);
    player->SetBaseStats(s);
    FrostAuraSkillInfo& aura = Aura();
    EnemyScript& inside = Still(glm::vec3(0, 0, 4.5f));  // beyond the base radius 3, inside 6
    EnemyScript& outside = Still(glm::vec3(8, 0, 0));
    Step();
    ASSERT_TRUE(player->AddOrUpgradeSkill(aura));
    StepSeconds(0.45f);
    EXPECT_EQ(Lost(inside), 0);
    StepSeconds(2.3f);  // five ticks of 0.5 s (20 per second each)
    EXPECT_EQ(Lost(inside), 50);
    EXPECT_EQ(Lost(outside), 0);

    // The ring follows the hero just above the ground at the radius of its last tick.
    Entity* ring = LiveClone(aura.AuraTemplate);
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->GetTransform().LocalScale().x, 6.0f, 1e-5f);
    player->GetTransform().SetPosition(glm::vec3(3, 0, 3));
    Step();
    EXPECT_NEAR(glm::length(ring->GetTransform().Position() - glm::vec3(3, FrostAuraSkill::kHeight, 3)), 0,
                1e-5f);

    ASSERT_TRUE(player->AddOrUpgradeSkill(aura));  // 30 per second, radius 5 (10 for this hero)
    const int before = Lost(outside);
    StepSeconds(0.55f);
    EXPECT_EQ(Lost(outside), before + 15);
    EXPECT_NEAR(ring->GetTransform().LocalScale().x, 10.0f, 1e-5f);

    player->RemoveSkills();
    EXPECT_EQ(LiveClone(aura.AuraTemplate), nullptr);
}

// A run makes every skill ahead; an aura or shield nobody learned shows nothing and leaves the hero
// as it is, and learning one later shows it.
TEST_F(AreaSkillTest, SkillsMadeAheadShowNothingUntilLearned) {
    FrostAuraSkillInfo& aura = Aura();
    HolyShieldInfo& shield = Shield(2);
    player->PrepareSkills({&aura, &shield}, {});
    StepSeconds(6);
    EXPECT_EQ(ActiveClones(aura.AuraTemplate), 0);
    EXPECT_EQ(ActiveClones(shield.ShieldTemplate), 0);
    EXPECT_TRUE(player->CanTakeDamage());
    ASSERT_TRUE(player->AddOrUpgradeSkill(aura));
    Step();
    EXPECT_EQ(ActiveClones(aura.AuraTemplate), 1);
}

// Cooldown 5 s: with a duration of 2 s the hero is immune 2 s out of every 5, the bubble showing
// exactly then; with 6 s each shield comes back before the last one ends and they add up.
TEST_F(AreaSkillTest, HolyShieldMakesTheHeroImmuneForItsDurationEveryCooldown) {
    struct Case {
        float duration;
        int immuneSteps;  // of the 80 quarter-seconds from 0 to 20 s
        bool upForGoodAfterFirst;
        float leftAtSecond;  // shield time right after the second activation, at 10 s
    };
    // Quarter-second steps: a 2 s shield is up from 5 s to 6.75 s (8 steps), likewise from 10 and
    // 15 s, and in the last step at 20 s; a 6 s one from 5 s to the end.
    const Case cases[] = {{2, 8 + 8 + 8 + 1, false, 2}, {6, 61, true, 1 + 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        HolyShieldInfo& info = Shield(c.duration);
        std::unique_ptr<IActiveSkill> skill = info.Create(0, world.get(), player, handler);
        auto& shield = dynamic_cast<HolyShield&>(*skill);
        int immune = 0;
        bool steady = true;
        for (int i = 1; i <= 80; ++i) {
            skill->Update(0.25f);
            const bool up = !player->CanTakeDamage();
            immune += up ? 1 : 0;
            ASSERT_NE(shield.Shield(), nullptr);
            EXPECT_EQ(shield.Shield()->ActiveSelf(), up) << "at " << i * 0.25f << " s";
            if (i >= 20 && !up) steady = false;
            if (i == 40) {
                EXPECT_FLOAT_EQ(shield.ActiveDuration(), c.leftAtSecond);
            }
            if (i < 20) {
                EXPECT_FALSE(up);
            }
        }
        EXPECT_EQ(immune, c.immuneSteps);
        EXPECT_EQ(steady, c.upForGoodAfterFirst);
        skill->OnRemovedFromCharacter();
        EXPECT_TRUE(player->CanTakeDamage());
    }
}

// Taking the shield off while it is up lets the hero be hurt again at once, and the bubble leaves
// the hero.
TEST_F(AreaSkillTest, RemovingTheShieldWhileItIsUpRestoresDamageAtOnce) {
    HolyShieldInfo& info = Shield(3);
    ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    StepSeconds(1);  // up from 0.5 s
    ASSERT_FALSE(player->CanTakeDamage());
    EXPECT_EQ(player->ApplyDamage(30), 0);
    auto& shield = dynamic_cast<HolyShield&>(*player->ActiveSkills()[0]);
    Entity* bubble = shield.Shield();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(bubble->GetTransform().Parent(), &player->GetTransform());

    player->RemoveSkills();
    EXPECT_TRUE(player->CanTakeDamage());
    EXPECT_EQ(player->ApplyDamage(30), 30);
    EXPECT_FALSE(bubble->ActiveSelf());
    EXPECT_NE(bubble->GetTransform().Parent(), &player->GetTransform());
}

// The first mine lies at the hero's feet half a second after the skill is taken and stays there;
// a touch sets it off and its blast hits every enemy within its radius. A level raises damage and
// radius; every level knocks back with the same force.
TEST_F(AreaSkillTest, MinesStayWhereDroppedAndBlastEveryEnemyInTheirRadius) {
    MineSkillInfo& mine = Mine();
    for (int level = 0; level <= mine.MaxLevel(); ++level)
        EXPECT_EQ(mine.CreateStatForLevel(level)[ActiveSkillStatType::KnockBackForce], 100.0f);
    ASSERT_TRUE(player->AddOrUpgradeSkill(mine));
    StepSeconds(0.45f);
    EXPECT_EQ(world->Projectiles().Count(), 0);
    StepSeconds(0.1f);
    ASSERT_EQ(world->Projectiles().Count(), 1);
    player->GetTransform().SetPosition(glm::vec3(0, 0, 20));
    Step(3);
    ASSERT_EQ(world->Projectiles().Count(), 1);
    EXPECT_NEAR(glm::length(world->Projectiles()[0]->GetTransform().Position()), 0, 1e-5f);

    // Touched, within the radius, beyond it.
    struct Placed {
        glm::vec3 at;
        int lost;
    };
    auto blast = [&](const std::vector<Placed>& placed) {
        std::vector<EnemyScript*> enemies;
        for (const Placed& p : placed) enemies.push_back(&Still(p.at));
        StepSeconds(0.3f);
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(Lost(*enemies[i]), placed[i].lost) << "enemy " << i;
        for (EnemyScript* e : enemies) world->DestroyEnemy(e);
    };
    blast({{glm::vec3(0.8f, 0, 0), 30}, {glm::vec3(-2.2f, 0, 0), 30}, {glm::vec3(-5, 0, 0), 0}});
    EXPECT_EQ(world->Projectiles().Count(), 0);

    ASSERT_TRUE(player->AddOrUpgradeSkill(mine));
    player->GetTransform().SetPosition(glm::vec3(0.0f));
    StepSeconds(1.7f);  // the next mine, 2 s after the first
    ASSERT_EQ(world->Projectiles().Count(), 1);
    player->GetTransform().SetPosition(glm::vec3(0, 0, 20));
    Step();
    blast({{glm::vec3(0.8f, 0, 0), 50},
           {glm::vec3(-2.2f, 0, 0), 50},
           {glm::vec3(-5, 0, 0), 50},
           {glm::vec3(-8, 0, 0), 0}});
}

}  // namespace
}  // namespace vesk
