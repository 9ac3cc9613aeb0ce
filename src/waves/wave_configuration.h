#pragma once
// Chapter data of one wave: which enemies it brings, how many, and how they spread over its time.
#include <vector>

#include "platform/base/curve.h"

namespace vesk {

struct SpawnEntry {
    /// Enemy template id (-1: the entry spawns nothing, its count still runs down).
    int EnemyTemplate = -1;
    int Count = 0;
    /// Spawn on the inner ring (InsideSpawnDistance) instead of just off screen.
    bool spawnInside = false;
};

struct WaveConfiguration {
    /// Spawn rate over the wave's elapsed fraction 0..1 (only its shape matters).
    Curve SpawnDistributionCurve = Curve::Constant(1.0f);
    std::vector<SpawnEntry> SpawnEntries;
    float WaveDuration = 60;
};

}  // namespace vesk
