#pragma once
// Times the blob screen partitioner on a made-up screen: square elements of one size scattered
// along the diagonal of a distribution area, registered in a grid over that area, and cut into at
// most a given number of areas. The placement comes from its own seeded generator, so a seed gives
// the same elements every time (and the game's generator is left alone).
#include <glm/vec2.hpp>

#include "blobrender/blob_screen_partitioner.h"
#include "blobrender/rectangle.h"
#include "blobrender/screen_grid.h"
#include "blobrender/sphere_rect.h"
#include "core/pooled_list.h"
#include "diagnostics/perf_experiment.h"
#include "platform/base/random.h"

namespace vesk {

class BlobScreenPartitionExperiment final : public PerfExperiment {
public:
    BlobScreenPartitionExperiment(int maxAreaCount, float minScore, Rectangle distributionArea,
                                  int elementCount, float elementSize, glm::ivec2 gridDim,
                                  std::uint64_t randomSeed);
    ~BlobScreenPartitionExperiment() override;

    void SetUp() override;
    /// Logs the areas of the last iteration, then gives the grid and lists back to the pool.
    void TearDown() override;

    // What set-up made (null outside SetUp .. TearDown).
    const IntScreenGrid* Grid() const { return _grid; }
    const SphereRectList* Rects() const { return _rects ? _rects->Data() : nullptr; }
    const PooledList<BlobScreenPartitioner::Area>* Areas() const { return _areas; }
    IntRect InitialRect() const { return _initialRect; }

protected:
    void RunIteration() override;

private:
    void ReleasePooled();

    IntScreenGrid* _grid = nullptr;
    IntRect _initialRect;
    SharedSphereRects* _rects = nullptr;
    PooledList<BlobScreenPartitioner::Area>* _areas = nullptr;
    int _maxAreaCount;
    float _minScore;
    Rectangle _distributionArea;
    int _elementCount;
    float _elementSize;
    std::uint64_t _randomSeed;
    glm::ivec2 _gridDim;
    Random _random;
};

}  // namespace vesk
