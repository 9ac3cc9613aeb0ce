/*
 * Exercises the hero through direct calls and whole engine frames: experience, drops, healing,
 * skills, movement, death and revival, haptics, delayed actions and development keys. Health,
 * level and coins change inside the call, so they are checked at once, while events are queued and
 * reach the recorder only in a later frame, which is why a Step precedes the event counts. Timed
 * effects are checked just before and just after they are due. The last test needs no scene and
 * reads a direction from an Input of its own.
 */
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/passive_skill_info.h"
#include "characters/player_controller.h"
#include "fake_skills.h"
#include "game_fixture.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "services/vibration_manager.h"

namespace vesk {
namespace {

// Each test starts with a living hero at the origin that has already run one frame, and with a
// 50-health enemy kind ready to spawn.
class PlayerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeEnemyTemplate("Grunt", enemyTemplate).MaxHp = 50;
        healFx = MakeEffectTemplate("HealFx");
        player = &MakePlayer();
        player->HealParticle = healFx;
        Step();
        MakeDriver();
    }
    /// Fresh base stats with one value changed, and a new maximum health.
    void Restart(int baseMaxHp, StatType type = StatType::HpRegen, float value = 0) {
        // With the default arguments regeneration is set to 0, so it cannot disturb the exact
        // health values a test expects.
        player->BaseMaxHp = baseMaxHp;
        CharacterStats s;
        s.Set(type, value);
        player->SetBaseStats(s);
    }
    // Down and up go into separate frames, so the game sees the key held for one frame. A press
    // therefore costs two frames, about 0.07 s, which counts towards any delay the key starts.
    void PressKey(Key k) {
        Input::Current().Push(InputEvent::KeyDown(k));
        Step();
        Input::Current().Push(InputEvent::KeyUp(k));
        Step();
    }

    int enemyTemplate = -1, healFx = -1;
    PlayerScript* player = nullptr;
};

TEST_F(PlayerTest, ExperienceThresholdsAccelerateAndOneGemCanRaiseSeveralLevels) {
    const int expected[] = {5, 10, 18, 29, 41, 54, 68, 81, 93, 105, 117, 128, 139};
    for (int level = 0; level <= 12; ++level)
        EXPECT_EQ(PlayerScript::NextXpThresholdFor(level), expected[level]);
    // Far up the curve the threshold stops at the largest int instead of overflowing.
    EXPECT_GT(PlayerScript::NextXpThresholdFor(295), PlayerScript::NextXpThresholdFor(294));
    EXPECT_EQ(PlayerScript::NextXpThresholdFor(296), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerScript::NextXpThresholdFor(100000), std::numeric_limits<int>::max());

    // Level 0 takes 5 points and level 1 takes 10, so 16 points give two levels with 1 left over,
    // short of the 18 that level 2 asks for.
    player->OnDropCollected(DropType::Xp, 16);
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(player->Xp, 1);
    Step();
    // One event per level gained, not one per gem.
    EXPECT_EQ(events.levelUps, 2);
    EXPECT_EQ(events.lastLevel, 2);
}

TEST_F(PlayerTest, DropKindsApplyTheirPayloads) {
    Restart(150);
    player->ApplyDamage(60);
    // The share is taken from maximum health, not from what is left: 150 - 60 + 30 = 120.
    player->OnDropCollected(DropType::Heal, 20);  // 20 % of 150
    EXPECT_EQ(player->Hp(), 120);

    player->OnDropCollected(DropType::Coin, 7);
    EXPECT_EQ(player->Coins(), 7);

    LogCapture log;
    player->OnDropCollected(DropType::SkillChest, 0);
    EXPECT_TRUE(log.Contains("Chest"));
    Step();
    EXPECT_EQ(events.coinAmount, 7);
    EXPECT_EQ(events.chests, 1);

    try {
        // A value outside the handled kinds must throw and name the parameter; FAIL catches a call
        // that returns quietly.
        player->OnDropCollected(static_cast<DropType>(6), 1);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
}

TEST_F(PlayerTest, RegenerationHealsItsShareOfMaxHealthOncePerPeriodAfterDamage) {
    Restart(200, StatType::HpRegen, 0.1f);
    // Had these 3 s counted, the first heal would come about 2 s after the damage and break the
    // check at 4.8 s.
    StepSeconds(3);  // at full health the timer keeps restarting
    player->ApplyDamage(50);
    // The period ends between 4.8 s and 5.2 s after the damage; one heal is 0.1 x 200 = 20 points,
    // taking 150 to 170.
    StepSeconds(4.8f);
    EXPECT_EQ(player->Hp(), 150);
    StepSeconds(0.4f);
    EXPECT_EQ(player->Hp(), 170);
}

TEST_F(PlayerTest, OnlyHealsOfMoreThanFivePointsShowTheHealEffect) {
    Restart(100);
    player->ApplyDamage(50);
    Step();
    player->Heal(4);
    Step();
    EXPECT_EQ(ActiveClones(healFx), 0);
    player->Heal(6);
    Step();
    EXPECT_EQ(ActiveClones(healFx), 1);
    EXPECT_EQ(player->ParticlesOnPlayerCount(), 1);
    // Heal returns the points really restored: 50 + 4 + 6 leaves 40 missing, so 100 is cut to 40.
    EXPECT_EQ(player->Heal(100), 40);
    EXPECT_EQ(player->Heal(1), 0);  // full
}

TEST_F(PlayerTest, ActiveSkillsAreCappedAndUpgradesStopAtTheTopLevel) {
    std::vector<test::RecordingSkillInfo*> infos;
    for (int i = 0; i < 5; ++i)
        infos.push_back(&scene->CreateEntity("def").AddComponent<test::RecordingSkillInfo>());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(player->AddOrUpgradeSkill(*infos[i]));
        // A newly added active skill does not start ready: the hero sets half a second of
        // remaining cooldown on it.
        EXPECT_FLOAT_EQ(infos[i]->last->remaining, 0.5f);
    }
    EXPECT_FALSE(player->AddOrUpgradeSkill(*infos[4]));
    EXPECT_EQ(player->ActiveSkills().size(), 4u);

    // An upgrade raises the level of the existing object instead of replacing it, so this pointer
    // stays good until RemoveSkills.
    test::RecordingSkill* first = infos[0]->last;
    EXPECT_TRUE(player->AddOrUpgradeSkill(*infos[0]));
    EXPECT_TRUE(player->AddOrUpgradeSkill(*infos[0]));
    // Levels count from 0, so two upgrades reach level 2, the top of three levels, with damage 10
    // x 3 = 30.
    EXPECT_EQ(first->Level(), 2);
    EXPECT_FLOAT_EQ(first->damage, 30);
    EXPECT_TRUE(player->AddOrUpgradeSkill(*infos[0]));  // already at the top: still true
    EXPECT_EQ(first->Level(), 2);

    Step();
    EXPECT_NEAR(first->updated, kDt, 1e-6f);  // owned skills are advanced every frame
    player->RemoveSkills();
    // Removal deletes the skills, so the flag is read from the definition and no longer through
    // the skill pointer.
    EXPECT_TRUE(infos[0]->removed);
    EXPECT_TRUE(infos[3]->removed);
    EXPECT_TRUE(player->ActiveSkillInfoMapping().empty());
}

TEST_F(PlayerTest, PassivesApplyEveryFrameAndAnUpgradedOneMovesToTheEnd) {
    std::vector<PassiveSkillInfo*> infos;
    for (int i = 0; i < 5; ++i) {
        auto& p = scene->CreateEntity("passive").AddComponent<PassiveSkillInfo>();
        // The checks below rely on value 0 being MovementSpeedMultiplier and value 1 being
        // DamageMultiplier.
        p.StatType = static_cast<StatType>(i);
        p.ValuePerLevel = {0.1f, 0.2f};
        p.Name = "p" + std::to_string(i);
        infos.push_back(&p);
    }
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player->AddOrUpgradeSkill(*infos[i]));
    EXPECT_FALSE(player->AddOrUpgradeSkill(*infos[4]));
    Step();
    EXPECT_FLOAT_EQ(player->Stats()[StatType::MovementSpeedMultiplier], 1.1f);

    ASSERT_TRUE(player->AddOrUpgradeSkill(*infos[0]));
    ASSERT_TRUE(player->AddOrUpgradeSkill(*infos[0]));  // capped at level 1
    EXPECT_EQ(player->PassiveSkills().size(), 4u);
    // An upgrade takes the passive out of its place and puts it last, while the mapping below
    // keeps the order in which skills were first added.
    EXPECT_EQ(player->PassiveSkills().back()->Level(), 1);
    EXPECT_EQ(player->PassiveSkillInfoMapping().front().first, infos[0]);  // the map keeps its order
    Step();
    // The new level's 0.2 replaces the 0.1 of the old one on a base of 1; adding both would give
    // 1.3.
    EXPECT_FLOAT_EQ(player->Stats()[StatType::MovementSpeedMultiplier], 1.2f);

    // A definition that cannot make the next level leaves the owned passive in place.
    infos[1]->ValuePerLevel.clear();
    EXPECT_THROW(player->AddOrUpgradeSkill(*infos[1]), IndexOutOfRangeError);
    EXPECT_EQ(player->PassiveSkills().size(), 4u);
    EXPECT_EQ(player->PassiveSkillInfoMapping()[1].second->Level(), 0);
    Step();
    // The owned passive still gives its 0.1, though the list in its definition is now empty.
    EXPECT_FLOAT_EQ(player->Stats()[StatType::DamageMultiplier], 1.1f);
}

TEST_F(PlayerTest, MovesAtFullSpeedAlongItsDirectionAndFacesIt) {
    // The length is only about 0.42, yet the hero must cover the full 12 units in 30 frames, so
    // length does not scale speed. The second component moves the hero along world z.
    player->MovementDir = glm::vec2(0.3f, 0.3f);
    Step(30);
    const glm::vec3 p = player->Position();
    EXPECT_NEAR(glm::length(p), 12.0f, 0.05f);
    EXPECT_NEAR(p.x, p.z, 1e-3f);
    EXPECT_NEAR(glm::dot(player->Forward(), glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-4f);
    EXPECT_EQ(player->CurrentAnimState(), AnimState::Running);
    player->MovementDir = glm::vec2(0.0f);
    Step();
    EXPECT_EQ(player->CurrentAnimState(), AnimState::Idle);
}

TEST_F(PlayerTest, DeathStopsTheHeroAndReviveClearsTheAreaAndRestoresFullHealth) {
    // Three distances and kinds mark out what a revive clears: the enemy at 50 dies, the one at
    // 150 is out of reach, and the boss at 20 is spared although it is nearest.
    EnemyScript& close = Spawn(enemyTemplate, glm::vec3(50, 0, 0), nullptr);
    EnemyScript& far = Spawn(enemyTemplate, glm::vec3(150, 0, 0), nullptr);
    int bossId = -1;
    MakeEnemyTemplate("Boss", bossId).IsBoss = true;
    EnemyScript& boss = Spawn(bossId, glm::vec3(0, 0, 20), nullptr);
    Step();

    // The return value is the health really lost, so a blow of 1000 reports 100.
    EXPECT_EQ(player->ApplyDamage(1000), 100);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(player->ApplyDamage(10), 0);
    EXPECT_EQ(player->Heal(10), 0);
    player->MovementDir = glm::vec2(1, 0);
    Step();
    EXPECT_EQ(player->Position(), glm::vec3(0.0f));
    EXPECT_EQ(player->CurrentAnimState(), AnimState::Defeated);
    EXPECT_EQ(events.deaths, 1);

    player->Revive();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(player->Hp(), 100);
    // The area is cleared within the Revive call itself; only the events wait for the next frame.
    EXPECT_FALSE(close.IsAlive());
    EXPECT_TRUE(far.IsAlive());
    EXPECT_TRUE(boss.IsAlive());
    Step();
    EXPECT_EQ(handler->HitUI().Find(player), nullptr);  // no hit number for the restored health
    EXPECT_EQ(events.revives, 1);
    EXPECT_EQ(events.killAlls, 1);
    player->Revive();  // alive: nothing happens
    Step();
    EXPECT_EQ(events.revives, 1);
}

class RecordingHaptics final : public IHaptics {
public:
    std::vector<HapticType> Played;
    void Play(HapticType t) override { Played.push_back(t); }
};

// Hits buzz lightly at most every 0.1 s; death and the kill-all always buzz, even in the frame of
// another pulse (two hits in one frame, the second one lethal).
TEST_F(PlayerTest, DeathAndKillAllAlwaysBuzzWhileHitsKeepTheirSpacing) {
    RecordingHaptics haptics;
    VibrationManager::SetBackend(&haptics);
    VibrationManager::ResetClock();
    // A second on the fresh clock puts the first hit well past the 0.1 s spacing, so it may buzz.
    VibrationManager::AdvanceClock(1.0f);
    player->ApplyDamage(10);
    player->ApplyDamage(1000);
    EXPECT_EQ(haptics.Played, (std::vector<HapticType>{HapticType::LightImpact, HapticType::Failure}));
    player->Revive();
    // Drops whatever the revive played, so that only the kill-all's own pulse is compared.
    haptics.Played.clear();
    player->KillAll(0.0f);
    Step(2);
    EXPECT_EQ(haptics.Played, (std::vector<HapticType>{HapticType::HeavyImpact}));
    // The backend is a local of this test, so the shared pointer to it must be cleared before it
    // goes out of scope.
    VibrationManager::SetBackend(nullptr);
}

TEST_F(PlayerTest, KillAllRunsOnRealTimeWhileAMagnetWaitsForGameTime) {
    int magnets = 0;
    float range = 0;
    player->CollectDropsInRange = [&magnets, &range](const glm::vec3&, float r) {
        ++magnets;
        range = r;
    };
    EnemyScript& e = Spawn(enemyTemplate, glm::vec3(10, 0, 0), nullptr);
    Step();
    Time::SetTimeScale(0);
    player->KillAll(0.1f);
    player->OnDropCollected(DropType::Magnet, 50);
    // Four frames are about 0.13 s of real time, past the 0.1 s delay of the kill-all, while game
    // time stands still and holds the magnet back.
    Step(4);
    EXPECT_FALSE(e.IsAlive());
    EXPECT_EQ(magnets, 0);
    Time::SetTimeScale(1);
    // Eight frames now add about 0.27 s of game time, enough for the magnet to fire, and just
    // once.
    Step(8);
    EXPECT_EQ(magnets, 1);
    EXPECT_FLOAT_EQ(range, 50);
}

TEST_F(PlayerTest, DevelopmentKeysActOnlyInDevMode) {
    PressKey(Key::I);
    EXPECT_EQ(player->Hp(), 100);
    DevMode::SetEnabled(true);
    PressKey(Key::I);
    EXPECT_EQ(player->Hp(), 90);
    PressKey(Key::H);
    EXPECT_EQ(player->Hp(), 100);
    PressKey(Key::L);
    EXPECT_EQ(player->Level(), 1);

    // C: a magnet over the whole map after 0.2 s; V: a kill-all over the whole map after 0.5 s.
    float range = 0;
    player->CollectDropsInRange = [&range](const glm::vec3&, float r) { range = r; };
    PressKey(Key::C);
    // The press itself took about 0.07 s, so the 0.2 s delay is still running.
    EXPECT_FLOAT_EQ(range, 0.0f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(range, 10000.0f);
    // At 5000 units this enemy survives the revive's clearing range but lies within a whole-map
    // kill-all.
    EnemyScript& far = Spawn(enemyTemplate, glm::vec3(5000, 0, 0), nullptr);
    Step();
    PressKey(Key::V);
    EXPECT_TRUE(far.IsAlive());
    StepSeconds(0.5f);
    EXPECT_FALSE(far.IsAlive());

    // R revives only a dead hero.
    PressKey(Key::R);
    EXPECT_EQ(events.revives, 0);
    player->ApplyDamage(1000);
    PressKey(Key::R);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(events.revives, 1);
}

TEST_F(PlayerTest, ALevelGainedWhileDeadIsKeptButNotAnnounced) {
    player->ApplyDamage(1000);
    // Exactly the 5 points level 0 needs, so the hero levels up with nothing left over.
    player->OnDropCollected(DropType::Xp, 5);
    EXPECT_EQ(player->Level(), 1);
    Step();
    EXPECT_EQ(events.levelUps, 0);
    player->Revive();
    player->OnDropCollected(DropType::Xp, 10);
    Step();
    EXPECT_EQ(player->Level(), 2);
    // The level missed while dead is not announced later: one event arrives, and it carries level
    // 2.
    EXPECT_EQ(events.levelUps, 1);
    EXPECT_EQ(events.lastLevel, 2);
}

TEST(PlayerController, KeysOverrideTheStickAndEveryDirectionIsNormalised) {
    Input input;
    EXPECT_EQ(PlayerController::ReadDirection(nullptr, input), glm::vec2(0.0f));
    input.Push(InputEvent::KeyDown(Key::W));
    input.Push(InputEvent::KeyDown(Key::D));
    // Pushed events are taken in by BeginFrame, so it must run before the direction is read.
    input.BeginFrame();
    const glm::vec2 d = PlayerController::ReadDirection(nullptr, input);
    EXPECT_NEAR(d.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(d.y, 0.7071f, 1e-3f);
    // Held keys would win over the stick, so both are released first.
    input.Push(InputEvent::KeyUp(Key::W));
    input.Push(InputEvent::KeyUp(Key::D));
    InputEvent connected;
    connected.type = InputEvent::Type::GamepadConnected;
    connected.value = 1;
    input.Push(connected);
    input.Push(InputEvent::Axis(0, 0.4f));  // a half-deflected stick still gives full speed
    input.BeginFrame();
    EXPECT_NEAR(glm::length(PlayerController::ReadDirection(nullptr, input)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace vesk
