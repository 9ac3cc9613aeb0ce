// The bosses' telegraphed skills, driven as the boss AI drives them (an update every frame with
// the hero as target): where and when warnings appear, how long they stay, and what lands.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/boss_enemy_ai.h"
#include "skill_scene_fixture.h"
#include "skills/blade_rain.h"
#include "skills/boss_meteor.h"
#include "skills/boss_nova.h"
#include "skills/boss_summon.h"
#include "skills/falling_object.h"
#include "skills/lightning_strike.h"
#include "skills/meteor.h"
#include "skills/telegraph_indicator.h"
#include "skills/telegraphed_skill_infos.h"

namespace vesk {
namespace {

// Drives one telegraphed skill at a time against a hero who can be moved, and compares warnings,
// hits and summons with the times in its definition. Each test fills in a definition, builds the
// skill from it with Make, calls Use, and then steps the scene. A callback on the world driver
// moves the hero and updates the skill in every step, so tests never call Update themselves.
// Skills with a cooldown begin with it full, so those tests let it run out before the first Use.
class TelegraphedSkillTest : public test::SkillSceneFixture {
protected:
    void SetUp() override {
        SkillSceneFixture::SetUp();
        // HeroLost subtracts from this same 100000, so the two numbers have to change together.
        player->BaseMaxHp = 100000;
        player->SetBaseStats(player->BaseStats);
        Entity& w = TemplateStore::Current().Create("Warning");
        Entity& fill = TemplateStore::Current().CreateChild(w, "Fill");
        w.AddComponent<TelegraphIndicator>().Fill = &fill;
        warningTemplate = TemplateStore::Current().IdOf("Warning");
        boss = &Spawn(enemyTemplate, glm::vec3(0, 0, 20), nullptr);
        // The hero moves before the skill updates, so the skill sees this frame's position. The
        // skill is null until Make, and a test may step before that.
        scene->FindComponent<test::WorldDriver>()->after = [this](float dt) {
            player->GetTransform().SetPosition(player->GetTransform().Position() + heroVelocity * dt);
            if (skill) skill->Update(*player, dt);
        };
    }
    template <class Info>
    Info& Definition() {
        return definitions->AddComponent<Info>();
    }
    // A second call in the same test replaces the skill; the new one is built before the old one
    // is destroyed.
    void Make(TelegraphedSkillInfo& info) { skill = info.CreateSkill(world.get(), boss, handler); }
    // Needs a current skill that really is a BossMeteor, as the lightning and meteor definitions
    // create; the cast is not checked.
    BossMeteor& Strikes() { return *dynamic_cast<BossMeteor*>(skill.get()); }
    // Counts only warnings that are active together with their parents, so finished ones kept in
    // the scene do not show up.
    int ActiveWarnings() const {
        int n = 0;
        for (auto& e : scene->Entities())
            n += e->ActiveInHierarchy() && e->GetComponent<TelegraphIndicator>() != nullptr;
        return n;
    }
    // Counts inactive entities too, so a bolt that has already struck is still included.
    int Made(const char* templateName) const {
        int n = 0;
        for (auto& e : scene->Entities()) n += e->TemplateId() == TemplateStore::Current().IdOf(templateName);
        return n;
    }
    float HeroLost() const { return 100000 - player->Hp(); }

    int warningTemplate = -1;
    EnemyScript* boss = nullptr;
    std::unique_ptr<ITelegraphedSkill> skill;
    glm::vec3 heroVelocity{0.0f};
};

TEST_F(TelegraphedSkillTest, StrikeWarningsComeOneOffsetApartAndEachLandsItsTelegraphTimeLater) {
    auto& d = Definition<TelegraphedLightningSkillInfo>();
    Entity& t = TemplateStore::Current().Create("Bolt");
    t.AddComponent<LightningStrike>();
    d.LightningStrikeTemplate = TemplateStore::Current().IdOf("Bolt");
    d.Count = 3;
    d.TimeOffset = 0.4f;
    d.Radius = 1;
    d.Damage = 7;
    d.Cooldown = 0;
    d.TelegraphTime = 1;
    d.MinRange = 2;
    d.MaxRange = 30;
    d.CircularTelegraphTemplate = warningTemplate;
    Make(d);
    EXPECT_EQ(skill->GetSkillRange(), std::make_pair(2.0f, 30.0f));
    ASSERT_TRUE(skill->Use(*player));

    std::vector<float> placed, landed;
    // The last bolt is due at about 3 * 0.4 + 1 = 2.2 s, which the 90 frames have to cover.
    // Placements fall near 0.4, 0.8 and 1.2 s and landings near 1.4, 1.8 and 2.2 s, so the two
    // never share a frame and cancel out in the count.
    for (int frame = 0; frame < 90; ++frame) {
        const int before = ActiveWarnings();
        Step();
        const int now = ActiveWarnings();
        if (now > before) placed.push_back(Time::GameTime());
        if (now < before) landed.push_back(Time::GameTime());
    }
    // Placed 0.4 s apart (each offset restarts in the frame it ran out, so a frame may slip in);
    // each bolt, and the end of its warning, comes 1 s after its placement.
    ASSERT_EQ(placed.size(), 3u);
    ASSERT_EQ(landed.size(), 3u);
    // The first warning also waits one offset after Use; it does not appear at once.
    EXPECT_NEAR(placed[0], 0.4f, 2.5f * kDt);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Accepts a gap from half a frame under 0.4 s to one and a half frames over it, which
            // leaves room for the extra frame.
            EXPECT_NEAR(placed[i] - placed[i - 1], 0.4f + 0.5f * kDt, kDt) << i;
        }
        EXPECT_NEAR(landed[i] - placed[i], 1.0f, 1.5f * kDt) << i;
    }
    EXPECT_EQ(Made("Bolt"), 3);
    EXPECT_EQ(static_cast<int>(HeroLost()) % 7, 0);  // whichever bolts fell on the hero hit it once each
}

TEST_F(TelegraphedSkillTest, WithoutOffsetAllWarningsComeAtOnceApartAroundWhereTheHeroWillBe) {
    auto& d = Definition<TelegraphedLightningSkillInfo>();
    Entity& t = TemplateStore::Current().Create("Bolt");
    t.AddComponent<LightningStrike>();
    d.LightningStrikeTemplate = TemplateStore::Current().IdOf("Bolt");
    d.Count = 2;
    d.TimeOffset = 0;
    d.Radius = 1.5f;
    d.Cooldown = 10;
    d.TelegraphTime = 2;
    d.CircularTelegraphTemplate = warningTemplate;
    Make(d);
    heroVelocity = glm::vec3(5, 0, 0);
    StepSeconds(10.1f);  // the cooldown starts full; the hero's pace is learnt meanwhile
    ASSERT_LE(skill->RemainingCooldown(), 0);
    ASSERT_TRUE(skill->Use(*player));
    // Use only starts the skill; the warnings are placed by the update in this step.
    Step();
    const auto& warnings = Strikes().TelegraphObjects();
    ASSERT_EQ(warnings.Count(), 2);
    // The hero covers 5 * 2 = 10 units during the warning time, so the warnings belong 10 units
    // ahead of it.
    const glm::vec3 heading = player->GetTransform().Position() + heroVelocity * 2.0f;
    for (int i = 0; i < 2; ++i) {
        // Centres may lie up to two radii, 3 units, from the predicted spot, plus 0.2 for error in
        // the learnt pace.
        EXPECT_LE(glm::length(warnings[i].Position - heading), 2 * 1.5f + 0.2f) << i;
        // The indicator is scaled by the radius itself, not by the diameter.
        EXPECT_NEAR(warnings[i].TelegraphEntity->GetTransform().LocalScale().x, 1.5f, 1e-5f);
        EXPECT_TRUE(warnings[i].TelegraphEntity->GetEntity().ActiveInHierarchy());
    }
    // Centres at least two radii apart mean that the circles do not overlap.
    EXPECT_GE(glm::length(warnings[0].Position - warnings[1].Position), 2 * 1.5f);
    EXPECT_FALSE(skill->Use(*player));  // cooling down
}

TEST_F(TelegraphedSkillTest, AMeteorWarningStaysUntilImpactAndABladeRainsUntilTheRainEnds) {
    auto& m = Definition<TelegraphedMeteorSkillInfo>();
    Entity& rock = TemplateStore::Current().Create("Rock");
    rock.AddComponent<Meteor>();
    m.MeteorTemplate = TemplateStore::Current().IdOf("Rock");
    m.Radius = 2;
    m.Damage = 9;
    m.Cooldown = 0;
    m.TelegraphTime = 1;
    m.CircularTelegraphTemplate = warningTemplate;
    Make(m);
    ASSERT_TRUE(skill->Use(*player));
    Step();
    ASSERT_EQ(Strikes().TelegraphObjects().Count(), 1);
    // Copied, because the warning will be gone by the time the impact point is compared with it.
    const glm::vec3 marked = Strikes().TelegraphObjects()[0].Position;
    // The fall takes 60 / 80 = 0.75 s, so impact is due 1.75 s after Use: the warning must still
    // be there at about 1.5 s and gone at about 1.9 s.
    StepSeconds(1.5f);  // the meteor falls 60 units at 80 per second after the warning time
    EXPECT_EQ(ActiveWarnings(), 1);
    StepSeconds(0.4f);
    EXPECT_EQ(ActiveWarnings(), 0);
    Meteor* meteor = scene->FindComponent<Meteor>();
    ASSERT_NE(meteor, nullptr);
    EXPECT_TRUE(meteor->HasHit());
    EXPECT_LT(glm::length(meteor->TargetPosition() - marked), 1e-4f);  // it fell where the warning was

    Entity& blade = TemplateStore::Current().Create("Blade");
    blade.AddComponent<FallingObject>();
    Entity& rain = TemplateStore::Current().Create("Rain");
    BladeRain& r = rain.AddComponent<BladeRain>();
    r.FallingObject = TemplateStore::Current().IdOf("Blade");
    r.BladeCount = 2;
    r.RainDuration = 1;
    r.BladeStartHeight = 10;  // 0.5 s to fall at 20 per second
    auto& b = Definition<TelegraphedBladeRainSkillInfo>();
    b.BladeRainTemplate = TemplateStore::Current().IdOf("Rain");
    b.Radius = 2;
    b.Cooldown = 0;
    b.TelegraphTime = 1;
    b.CircularTelegraphTemplate = warningTemplate;
    Make(b);
    ASSERT_TRUE(skill->Use(*player));
    // The end is due at 1 + 1 + 0.5 = 2.5 s, and the checks at 2.3 s and 2.7 s sit on either side
    // of it.
    StepSeconds(2.3f);  // warning 1 s, rain 1 s, the last blade's fall 0.5 s
    EXPECT_EQ(ActiveWarnings(), 1);
    StepSeconds(0.4f);
    EXPECT_EQ(ActiveWarnings(), 0);
}

TEST_F(TelegraphedSkillTest, TheNovaWarnsAroundTheBossForItsTimeAndMissesAHeroWhoLeft) {
    auto& n = Definition<BossNovaInfo>();
    n.Radius = 8;
    n.Damage = 30;
    n.Cooldown = 0;
    n.TelegraphTime = 1.5f;
    n.CircularTelegraphTemplate = warningTemplate;
    Make(n);
    EXPECT_EQ(skill->GetSkillRange(), std::make_pair(0.0f, 8.0f));
    auto& nova = *dynamic_cast<BossNova*>(skill.get());
    // The nova's warning is made along with the skill and kept hidden under the boss, then
    // switched on and off with each use.
    ASSERT_NE(nova.Warning(), nullptr);
    EXPECT_FALSE(nova.Warning()->GetEntity().ActiveSelf());
    EXPECT_EQ(nova.Warning()->GetTransform().Parent(), &boss->GetTransform());

    player->GetTransform().SetPosition(glm::vec3(0, 0, 14));  // 6 from the boss: inside
    ASSERT_TRUE(skill->Use(*player));
    // The checks at 1.4 s and 1.6 s enclose the 1.5 s warning: no damage before it ends, all 30
    // after.
    StepSeconds(1.4f);
    EXPECT_TRUE(nova.Warning()->GetEntity().ActiveSelf());
    EXPECT_EQ(HeroLost(), 0);
    StepSeconds(0.2f);
    EXPECT_FALSE(nova.Warning()->GetEntity().ActiveSelf());
    EXPECT_EQ(HeroLost(), 30);

    ASSERT_TRUE(skill->Use(*player));
    StepSeconds(0.5f);
    player->GetTransform().SetPosition(glm::vec3(0, 0, 10.5f));  // 9.5 away when it goes off
    // 0.5 + 1.2 = 1.7 s takes the second nova past its end. The loss stays at 30 because what
    // counts is where the hero stands when it goes off, not where it stood at Use.
    StepSeconds(1.2f);
    EXPECT_EQ(HeroLost(), 30);
}

TEST_F(TelegraphedSkillTest, TheSummonCallsItsEnemiesInsideItsCircleAndRefusesWhenTheWorldIsFull) {
    auto& s = Definition<BossSummonInfo>();
    s.EnemyTemplates = {enemyTemplate};
    s.Radius = 5;
    s.Count = 4;
    s.Cooldown = 6;
    // The limit is compared with the enemies present at Use, not with the total afterwards: 1 is
    // allowed although the four summoned ones bring it to 5.
    s.MaxSpawnCount = 3;
    s.TelegraphTime = 1;
    s.CircularTelegraphTemplate = warningTemplate;
    Make(s);
    StepSeconds(6.1f);
    ASSERT_TRUE(skill->Use(*player));  // 1 enemy (the boss) in the world
    StepSeconds(0.9f);
    EXPECT_EQ(world->Enemies().Count(), 1);
    StepSeconds(0.2f);
    ASSERT_EQ(world->Enemies().Count(), 5);
    // Index 0 is the boss, which was spawned first; the summoned enemies follow it.
    for (int i = 1; i < 5; ++i) {
        EnemyScript* e = world->Enemies()[i];
        EXPECT_LE(glm::length(e->Position() - boss->Position()), 5.0f + 1e-3f);
        EXPECT_NE(e->AI(), nullptr);  // set up to chase the hero
    }

    StepSeconds(6.1f);
    EXPECT_FALSE(skill->Use(*player));  // 5 enemies are more than 3
    // The 6 s had run out before this Use, so the refusal came from the enemy count, and it still
    // restarts the full cooldown.
    EXPECT_FLOAT_EQ(skill->RemainingCooldown(), 6.0f);
    // Longer than the 1 s warning, so a summon wrongly started by the refused Use would have shown
    // up by now.
    StepSeconds(1.5f);
    EXPECT_EQ(world->Enemies().Count(), 5);
}

}  // namespace
}  // namespace vesk
