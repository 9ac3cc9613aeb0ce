/*
 * Borrows a sphere list from the pool while the container is allocated, and returns it emptied
 * when the container is released.
 */
#include "blobs/blob_container.h"

#include "core/object_pool_group.h"

namespace vesk {

void BlobContainer::Clear() {
    if (_spheres) _spheres->Clear();
}

void BlobContainer::OnAllocated() {
    _spheres = ObjectPoolGroup::Allocate<PooledList<Sphere>>();
}

void BlobContainer::OnReleased() {
    if (!_spheres) return;
    _spheres->Clear();
    ObjectPoolGroup::Release(_spheres);
    _spheres = nullptr;
}

}  // namespace vesk
