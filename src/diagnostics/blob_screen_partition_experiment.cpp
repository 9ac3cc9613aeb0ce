/*
 * Builds a repeatable set of elements in SetUp, partitions it once per RunIteration, and logs the
 * resulting areas in TearDown. The grid, rectangles and area list are pooled objects shared by
 * these steps through member pointers, so SetUp must come before any iteration. ReleasePooled ends
 * their use and can be called at any stage.
 */
#include "diagnostics/blob_screen_partition_experiment.h"

#include <string>

#include "core/object_pool_group.h"

namespace vesk {

BlobScreenPartitionExperiment::BlobScreenPartitionExperiment(int maxAreaCount, float minScore,
                                                             Rectangle distributionArea, int elementCount,
                                                             float elementSize, glm::ivec2 gridDim,
                                                             std::uint64_t randomSeed)
    : PerfExperiment("BlobScreenPartitionExperiment"),
      _maxAreaCount(maxAreaCount),
      _minScore(minScore),
      _distributionArea(distributionArea),
      _elementCount(elementCount),
      _elementSize(elementSize),
      _randomSeed(randomSeed),
      _gridDim(gridDim) {}

BlobScreenPartitionExperiment::~BlobScreenPartitionExperiment() {
    // A run that failed between set-up and tear-down leaves its pooled objects here.
    ReleasePooled();
}

void BlobScreenPartitionExperiment::SetUp() {
    ReleasePooled();  // what a run cut short by a failure left
    _grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
    _rects = ObjectPoolGroup::Allocate<SharedSphereRects>();
    _rects->Init();
    _areas = ObjectPoolGroup::Allocate<PooledList<BlobScreenPartitioner::Area>>();
    const glm::vec2 areaMax = _distributionArea.Start + _distributionArea.Dim;
    _grid->Init(_distributionArea.Start, glm::vec3(areaMax, 0.0f), _gridDim);
    // Seeding on every set-up, not just in the constructor, makes repeated runs place the same
    // elements.
    _random.Seed(_randomSeed);

    // Inset so that every element lies inside the grid.
    const float inset = _elementSize + 0.001f;
    const glm::vec2 placementPos = _distributionArea.Start + glm::vec2(inset);
    // For an area from 0 to 10 and elements of size 1, the inset is 1.001 and the placement size
    // 7.998. With r from 0 to 1, min runs from 1.001 to 8.999 and max ends at 9.999.
    const glm::vec2 placementSize = _distributionArea.Dim - glm::vec2(2.0f * inset);
    SphereRectList& rects = *_rects->Data();
    for (int e = 0; e < _elementCount; ++e) {
        // One value for both axes: the elements lie on the area's diagonal.
        const float r = _random.Value();
        const glm::vec2 min = placementPos + r * placementSize;
        const glm::vec2 max = min + glm::vec2(_elementSize);
        _grid->AddElement(min, max, e);
        // The grid and the list get the same bounds and index e; keep them in step, since the
        // partitioner is given both.
        rects.Add(SphereRect{min, max, e});
    }
    // Partitioning starts from the whole grid, using the dimensions the grid reports after Init.
    _initialRect = IntRect{0, 0, _grid->Dim().x, _grid->Dim().y};
}

void BlobScreenPartitionExperiment::RunIteration() {
    // Emptied each time so that the list holds one iteration's areas and TearDown logs just the
    // last result.
    _areas->Clear();
    // Without this extra reference the first iteration would use up the one held since SetUp,
    // which later iterations and ReleasePooled still need.
    _rects->AddRef();  // the partitioner lets go of one reference
    BlobScreenPartitioner::Partition(*_grid, _initialRect, _rects, _areas, _maxAreaCount, _minScore);
}

void BlobScreenPartitionExperiment::TearDown() {
    if (_areas && _areas->Count() > 0) {
        // An entry such as [0,0..4,8 12] gives the minimum cell, the maximum cell and the element
        // count. The text is built before ReleasePooled because it reads the pooled list.
        std::string line = "Areas: " + std::to_string(_areas->Count()) + " (cells, elements):";
        for (const BlobScreenPartitioner::Area& a : *_areas)
            line += " [" + std::to_string(a.MinCell.x) + "," + std::to_string(a.MinCell.y) + ".." +
                    std::to_string(a.MaxCell.x) + "," + std::to_string(a.MaxCell.y) + " " +
                    std::to_string(a.ElementCount) + "]";
        LogLine(line);
    }
    ReleasePooled();
}

// The rectangles are reference counted, so this drops the experiment's own reference, while the
// other two go straight back to the pool. Nulling each pointer makes a second call do nothing, as
// when the destructor follows TearDown.
void BlobScreenPartitionExperiment::ReleasePooled() {
    if (_rects) _rects->RemoveRef();
    _rects = nullptr;
    if (_areas) ObjectPoolGroup::Release(_areas);
    _areas = nullptr;
    if (_grid) ObjectPoolGroup::Release(_grid);
    _grid = nullptr;
}

}  // namespace vesk
