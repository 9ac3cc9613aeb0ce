#pragma once
// Everything the blob renderers read of one blob group: its spheres.
#include "blobs/sphere.h"
#include "core/pooled_list.h"

namespace vesk {

class IBlobContainer {
public:
    virtual ~IBlobContainer() = default;
    virtual PooledList<Sphere>* Spheres() const = 0;
};

}  // namespace vesk
