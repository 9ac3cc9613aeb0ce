/*
 * Works out the largest crowd the loaded waves can produce and sizes the physics defaults for it.
 * ReserveForChapters takes the maximum over the chapters, reading each spawner from its template
 * in the current TemplateStore, so content must be loaded before the call.
 */
#include "game/crowd_reserve.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/templates.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

/// The curve's peak over its mean on [0, 1] (sampled as the spawner's distribution samples it).
float PeakOverMean(const Curve& curve) {
    constexpr int kSamples = 1000;
    double sum = 0;
    float peak = 0;
    for (int i = 0; i <= kSamples; ++i) {
        const float v = curve.Evaluate(static_cast<float>(i) / kSamples);
        // The sample at 1 counts for the peak but not for the mean, which covers [0, 1). A flat
        // curve gives 1, a straight rise from 0 to 1 about 2.
        if (i < kSamples) sum += v;
        peak = std::max(peak, v);
    }
    const double mean = sum / kSamples;
    return mean > 0 ? static_cast<float>(peak / mean) : 0.0f;
}

}  // namespace

int LargestCrowd(const SpawnManager& waves) {
    int burst = std::max(waves.WaveSkipEnemyCount, 0);
    for (const WaveConfiguration& wave : waves.Waves) {
        // A flat curve over 60 s gives 0.1 / 60, so an entry of 100 adds ceil(0.17) + 1 = 2 to the
        // frame. Without a duration the whole entry counts.
        const float share = wave.WaveDuration > 0 ? PeakOverMean(wave.SpawnDistributionCurve) *
                                                        kLongestFrameSeconds / wave.WaveDuration
                                                  : 1.0f;
        int frame = 0;
        for (const SpawnEntry& e : wave.SpawnEntries)
            frame += std::min(e.Count, static_cast<int>(std::ceil(share * static_cast<float>(e.Count))) + 1);
        burst = std::max(burst, frame);
    }
    const int boss = waves.FinalBoss >= 0 ? 1 : 0;
    return std::max(waves.MaxEnemyCountThreshold, 0) + burst + boss;
}

int LargestCrowd(const GameManager& run) {
    int largest = 0;
    TemplateStore& store = TemplateStore::Current();
    for (const Chapter& c : run.chapters) {
        if (c.spawnManager < 0 || c.spawnManager >= store.Count()) continue;
        if (const SpawnManager* s = store.Get(c.spawnManager).GetComponentInChildren<SpawnManager>(true))
            largest = std::max(largest, LargestCrowd(*s));
    }
    return largest;
}

int ReserveForChapters(const GameManager& run) {
    const int crowd = LargestCrowd(run);
    PhysicsWorld::RaiseDefaultCapacity(PhysicsWorld::ForCrowd(crowd));
    return crowd;
}

}  // namespace vesk
