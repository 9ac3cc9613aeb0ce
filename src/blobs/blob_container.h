#pragma once
// A pooled sphere list handed from a producer to a renderer. Take it from ObjectPoolGroup, fill it,
// hand it over; the renderer owns it from then on and gives it back after drawing.
#include "blobs/i_blob_container.h"
#include "core/pool_object.h"

namespace vesk {

class BlobContainer final : public IBlobContainer, public IPoolObject {
public:
    BlobContainer() = default;
    BlobContainer(const BlobContainer&) = delete;
    BlobContainer& operator=(const BlobContainer&) = delete;

    PooledList<Sphere>* Spheres() const override { return _spheres; }
    void Clear();

    /// Takes the sphere list from the pool.
    void OnAllocated() override;
    /// Empties the list and gives it back.
    void OnReleased() override;
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    PooledList<Sphere>* _spheres = nullptr;
    int _index = -1;
};

}  // namespace vesk
