// The largest crowd a chapter's waves can make, which the physics reserves are sized from.
#include <gtest/gtest.h>

#include "game/crowd_reserve.h"
#include "game/run_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

WaveConfiguration Wave(float duration, Curve curve, std::vector<int> counts) {
    WaveConfiguration w;
    w.WaveDuration = duration;
    w.SpawnDistributionCurve = std::move(curve);
    for (int c : counts) w.SpawnEntries.push_back(SpawnEntry{0, c, false});
    return w;
}

TEST(CrowdReserve, TheThresholdPlusTheBusiestFrameOfAnyWavePlusTheBoss) {
    struct Case {
        const char* name;
        std::vector<WaveConfiguration> waves;
        int skip;
        bool boss;
        int expected;
    };
    const Case cases[] = {
        // 100 enemies over 10 s at an even rate: one 0.1 s frame spawns 1, plus one carried over.
        {"even", {Wave(10, Curve::Constant(1), {100})}, 0, false, 500 + 2},
        // A rate that peaks at twice its mean doubles the frame's share: 2.5 of each entry of 125,
        // rounded up, plus one carried over; and the boss.
        {"peaked", {Wave(10, Curve::Linear(0, 0, 1, 2), {125, 125})}, 0, true, 500 + 4 + 4 + 1},
        // The busiest wave counts, and a wave without duration may spawn all of it at once.
        {"instant", {Wave(10, Curve::Constant(1), {100}), Wave(0, Curve::Constant(1), {40})}, 0, false, 540},
        // The skip path can finish a small remainder in one frame.
        {"skip", {Wave(10, Curve::Constant(1), {100})}, 25, false, 525},
    };
    for (const Case& c : cases) {
        SpawnManager s;
        s.MaxEnemyCountThreshold = 500;
        s.WaveSkipEnemyCount = c.skip;
        s.FinalBoss = c.boss ? 7 : -1;
        s.Waves = c.waves;
        EXPECT_EQ(LargestCrowd(s), c.expected) << c.name;
    }
}

TEST(CrowdReserve, LoadingTheGameSizesThePhysicsReservesForTheLargestChapter) {
    const PhysicsWorld::Capacity saved = PhysicsWorld::DefaultCapacity();
    PhysicsWorld::SetDefaultCapacity(PhysicsWorld::Capacity{});
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    // Every shipped chapter stops spawning at some threshold of at least a few hundred enemies.
    const PhysicsWorld::Capacity c = PhysicsWorld::DefaultCapacity();
    const PhysicsWorld::Capacity plain;
    EXPECT_GT(c.Pairs, plain.Pairs);
    EXPECT_GT(c.Contacts, plain.Contacts);
    EXPECT_GT(c.Bodies, plain.Bodies);
    PhysicsWorld::SetDefaultCapacity(saved);
}

}  // namespace
}  // namespace vesk
