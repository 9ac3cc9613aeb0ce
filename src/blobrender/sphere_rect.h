#pragma once
// One sphere's rectangle on the screen (pixels) and the sphere's index in its group; a negative
// element marks an entry every consumer ignores.
#include <glm/vec2.hpp>

#include "core/pooled_list.h"
#include "core/reference_counted_pool_object.h"

namespace vesk {

struct SphereRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    int Element = -1;
};

using SphereRectList = PooledList<SphereRect>;
/// A rectangle list shared by several owners (the partitioner's work queue).
using SharedSphereRects = ReferenceCountedPoolObject<SphereRectList>;

}  // namespace vesk
