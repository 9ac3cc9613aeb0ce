/*
 * Steps SpawnManager through short waves and checks when enemies come, where they are placed, and
 * when waves and the boss are announced. The fixture supplies a weak enemy template, a player and
 * a listener that counts the announcements; Make binds a manager to the fixture's world. Tests
 * adjust the manager after Make returns and before the next Step, since stepping is what starts
 * the first wave. Where the clock alone should decide, WaveSkipEnemyCount is set to 0, which turns
 * off the early end of a nearly cleared wave.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/game_fixture.h"
#include "platform/base/errors.h"
#include "platform/input/input.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

class WaveListener : public IEventListener {
public:
    int waves = 0, bosses = 0;
    // Starts as a non-null marker, so a null found later must have come from an event. It points
    // to no enemy and must not be dereferenced before a boss has been announced.
    EnemyScript* boss = reinterpret_cast<EnemyScript*>(1);
    void OnNewWaveStarted(const WaveStartEvent&) override { ++waves; }
    void OnFinalBossReached(const FinalBossReached& e) override {
        ++bosses;
        boss = e.enemy;
    }
};

class SpawnManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // With 5 hit points, a single ApplyDamage(100) kills a grunt.
        MakeEnemyTemplate("Grunt", grunt).MaxHp = 5;
        player = &MakePlayer();
        handler->AddListener(&listener);
    }
    void TearDown() override {
        Input::Current().Clear();
        GameFixture::TearDown();
    }
    // Builds a wave with one entry that uses the outer ring. A template of -1 gives an entry that
    // takes up its count without making enemies.
    static WaveConfiguration Wave(float duration, int enemyTemplate, int count) {
        WaveConfiguration w;
        w.WaveDuration = duration;
        w.SpawnEntries.push_back({enemyTemplate, count, false});
        return w;
    }
    // A boss of -1 leaves the run without one. The 40 passed to Init is the furthest visible
    // distance, on which UseFrustumCorners bases its ring.
    SpawnManager& Make(std::vector<WaveConfiguration> waves, int boss = -1) {
        SpawnManager& s = scene->CreateEntity("spawner").AddComponent<SpawnManager>();
        s.Waves = std::move(waves);
        s.FinalBoss = boss;
        s.Init(world.get(), player, 40.0f);
        return s;
    }
    int grunt = -1;
    PlayerScript* player = nullptr;
    WaveListener listener;
};

TEST_F(SpawnManagerTest, AFlatWaveSpreadsItsCountOverItsTimeAndTheTotalRoundsHalfToEven) {
    TemplateStore::Current().Get(grunt).GetComponent<EnemyScript>()->Speed = 0;  // they stay where they came
    SpawnManager& s = Make({Wave(60, grunt, 30), Wave(59.5f, grunt, 1000), Wave(61.5f, grunt, 0)});
    s.WaveSkipEnemyCount = 0;
    s.SpawnMethod = SpawnMethodType::UseFrustumCorners;  // furthest corner 40, + 5
    Step();
    // Each wave is rounded before adding: 59.5 gives 60 and 61.5 gives 62, so the total is 182,
    // while the plain sum is 181.
    EXPECT_EQ(s.TotalDuration(), 60 + 60 + 62);
    EXPECT_EQ(listener.waves, 1);
    StepSeconds(10);
    EXPECT_NEAR(world->Enemies().Count(), 5, 1);  // one every 2 s
    StepSeconds(49.9f);
    EXPECT_NEAR(world->Enemies().Count(), 30, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(s.CurrentWaveIndex(), 1);
    EXPECT_EQ(listener.waves, 2);
    // Every enemy came on the ring just off screen (relocated ones sit at its radius + 10 - 10).
    for (int i = 0; i < world->Enemies().Count(); ++i) {
        const float d = glm::length(world->Enemies()[i]->Position() - player->Position());
        // The ring starts at 40 + 5 = 45 and is 15 thick, so distances run from 45 to 60.
        EXPECT_GE(d, 45.0f - 0.01f);
        EXPECT_LE(d, 45.0f + 15.0f + 0.01f);
    }
}

TEST_F(SpawnManagerTest, ANearlyClearedWaveEndsAtOnceAndAMissingBossIsStillAnnounced) {
    SpawnManager& s = Make({Wave(100, grunt, 4), Wave(100, -1, 3)});
    Step(2);
    // 4 to spawn + 0 alive < 5: all four at once, then the next wave starts.
    EXPECT_EQ(world->Enemies().Count(), 4);
    EXPECT_EQ(s.CurrentWaveIndex(), 1);
    EXPECT_EQ(listener.waves, 2);
    // Walks from the end, so a kill that shortens the list leaves the lower indices valid. The
    // deaths are needed: 3 to spawn + 4 alive is not below 5, but 3 + 0 is, and the second wave
    // can end.
    for (int i = world->Enemies().Count() - 1; i >= 0; --i) world->Enemies()[i]->ApplyDamage(100);
    Step(3);
    // An entry without a template spawns nothing but counts down; past the last wave comes the
    // boss, absent here: it is marked spawned and announced with no enemy.
    EXPECT_TRUE(s.FinalBossSpawned());
    EXPECT_EQ(listener.bosses, 1);
    EXPECT_EQ(listener.boss, nullptr);
    Step(30);
    EXPECT_EQ(listener.bosses, 1);
}

TEST_F(SpawnManagerTest, TheBossTimerAndTheDevelopmentKeyBringTheBossOnce) {
    int bossId = -1;
    MakeEnemyTemplate("Boss", bossId).IsBoss = true;
    {
        // The 2.4 s wave rounds to a boss time of 2 s: after 1.5 s the boss must not be there,
        // after 2.5 s it must.
        SpawnManager& s = Make({Wave(2.4f, grunt, 1000)}, bossId);
        s.WaveSkipEnemyCount = 0;
        StepSeconds(1.5f);
        EXPECT_FALSE(s.FinalBossSpawned());
        StepSeconds(1.0f);  // the rounded total of 2 s has passed
        EXPECT_TRUE(s.FinalBossSpawned());
        ASSERT_EQ(listener.bosses, 1);
        ASSERT_NE(listener.boss, nullptr);
        EXPECT_TRUE(listener.boss->IsBoss);
        // Both managers share the world and the listener, so the first is switched off to keep it
        // from adding to the second one's boss count.
        s.GetEntity().SetActive(false);
    }
    listener.bosses = 0;
    // A wave of 500 s keeps the timer out of play for these few frames, so only the key can bring
    // the boss.
    SpawnManager& k = Make({Wave(500, grunt, 1000)}, bossId);
    k.WaveSkipEnemyCount = 0;
    Step();
    Input::Current().Push(InputEvent::KeyDown(Key::K));
    Step();  // without --dev the key does nothing
    // The key is released so that the press after development mode is turned on counts as a new
    // one.
    Input::Current().Push(InputEvent::KeyUp(Key::K));
    Step();
    EXPECT_FALSE(k.FinalBossSpawned());
    DevMode::SetEnabled(true);
    Input::Current().Push(InputEvent::KeyDown(Key::K));
    Step();  // on the last wave: the boss
    EXPECT_TRUE(k.FinalBossSpawned());
    EXPECT_EQ(listener.bosses, 1);
}

TEST_F(SpawnManagerTest, InsideEntriesUseTheInnerRingAndKeyKStartsTheNextWave) {
    TemplateStore::Current().Get(grunt).GetComponent<EnemyScript>()->Speed = 0;
    WaveConfiguration first = Wave(4, grunt, 20);
    first.SpawnEntries[0].spawnInside = true;
    SpawnManager& s = Make({first, Wave(100, grunt, 1000), Wave(100, grunt, 1000)});
    s.SpawnMethod = SpawnMethodType::UseHardcodedDistance;
    // An outer ring based on 40 would lie wholly beyond the 30 allowed below, so the range check
    // fails if spawnInside is ignored.
    s.DistanceFromPlayer = 40;
    s.WaveSkipEnemyCount = 0;
    StepSeconds(3);
    ASSERT_GT(world->Enemies().Count(), 10);
    for (int i = 0; i < world->Enemies().Count(); ++i) {
        const float d = glm::length(world->Enemies()[i]->Position() - player->Position());
        EXPECT_GE(d, 15.0f - 0.01f);  // InsideSpawnDistance + [0, SpawnCircleThickness]
        EXPECT_LE(d, 30.0f + 0.01f);
    }
    EXPECT_EQ(s.CurrentWaveIndex(), 0);

    DevMode::SetEnabled(true);
    Input::Current().Push(InputEvent::KeyDown(Key::K));
    // Two more waves follow the first, so the key moves on to the next wave here and does not
    // bring the boss.
    Step();
    EXPECT_EQ(s.CurrentWaveIndex(), 1);
    EXPECT_EQ(listener.waves, 2);
    EXPECT_FLOAT_EQ(s.WaveTimeLeft(), 100.0f - kDt);  // the new wave's clock has started
    EXPECT_FALSE(s.FinalBossSpawned());
}

TEST_F(SpawnManagerTest, OnceTheBossIsOutANearlyClearedWaveNoLongerEndsEarly) {
    int bossId = -1;
    EnemyScript& bossTemplate = MakeEnemyTemplate("Boss", bossId);
    bossTemplate.IsBoss = true;
    bossTemplate.Speed = 0;
    // The boss timer (2 s, rounded) runs out while the wave still has enemies to bring.
    SpawnManager& s = Make({Wave(2.4f, grunt, 12)}, bossId);
    StepSeconds(2.1f);
    ASSERT_TRUE(s.FinalBossSpawned());
    for (int i = world->Enemies().Count() - 1; i >= 0; --i)
        if (!world->Enemies()[i]->IsBoss) world->Enemies()[i]->ApplyDamage(100);
    ASSERT_EQ(world->Enemies().Count(), 1);
    // These asserts set up the case: what remains plus the living boss is below the skip
    // threshold, so only the boss being out holds back the early end. At least 2 must remain, so
    // that a burst down to 0 differs from the one enemy the curve may bring.
    const int remaining = s.RemainingSpawnCount();
    ASSERT_GE(remaining, 2);
    ASSERT_LT(remaining + 1, s.WaveSkipEnemyCount);
    Step();
    // No burst of the rest: at most the one or two the curve brings this frame.
    EXPECT_GE(s.RemainingSpawnCount(), remaining - 1);
    EXPECT_EQ(listener.bosses, 1);
}

TEST_F(SpawnManagerTest, StragglersBehindMoveAheadAndAFullWorldStopsTheWave) {
    // A count of 0 keeps the wave running without enemies of its own, so the two placed by hand
    // are the only ones.
    SpawnManager& s = Make({Wave(1000, grunt, 0)});
    s.SpawnMethod = SpawnMethodType::UseHardcodedDistance;
    s.DistanceFromPlayer = 40;
    s.WaveSkipEnemyCount = 0;
    player->GetTransform().SetRotation(Transform::LookRotation(glm::vec3(0, 0, 1)));
    Step();
    EnemyScript& behind = Spawn(grunt, glm::vec3(0, 0, -100), nullptr);
    EnemyScript& ahead = Spawn(grunt, glm::vec3(0, 0, 100), nullptr);
    Step();
    const glm::vec3 b = behind.Position() - player->Position();
    // The straggler lands at 40 + 10 = 50, measured on the ground plane. The angle is 0 straight
    // ahead along +z, where the player faces.
    EXPECT_NEAR(glm::length(glm::vec3(b.x, 0, b.z)), 50.0f, 0.5f);
    EXPECT_GT(b.z, 0.0f);
    EXPECT_LE(std::fabs(std::atan2(b.x, b.z)) * 180.0f / 3.14159265f, 47.0f);
    // This one is just as far away but in front, and stays: distance alone does not cause a move.
    EXPECT_NEAR(ahead.Position().z, 100.0f, 1.0f);

    const float left = s.WaveTimeLeft();
    // Two enemies are alive, so a threshold of 2 is already reached and the wave clock stands
    // still. Raising it lets the clock run on.
    s.MaxEnemyCountThreshold = 2;
    Step(10);
    EXPECT_FLOAT_EQ(s.WaveTimeLeft(), left);
    s.MaxEnemyCountThreshold = 1000;
    Step();
    EXPECT_LT(s.WaveTimeLeft(), left);

    // A value outside the enum makes SpawnDistance throw, so a valid method is set again before
    // the last check, where 30 + 5 gives 35.
    s.SpawnMethod = static_cast<SpawnMethodType>(7);
    EXPECT_THROW(s.SpawnDistance(), ArgumentOutOfRangeError);
    s.SpawnMethod = SpawnMethodType::UseFrustumCorners;
    s.SetFurthestVisiblePointDistanceFromPlayer(30);
    EXPECT_FLOAT_EQ(s.SpawnDistance(), 35.0f);
}

}  // namespace
}  // namespace vesk
