#pragma once
// One draw of one screen region: the spheres that touch it (positions and colours, in increasing
// sphere index) and its region mesh. Lives in ObjectPoolGroup; giving it back gives its parts back.
#include <glm/vec4.hpp>

#include "blobrender/pooled_mesh.h"
#include "core/object_pool_group.h"
#include "core/pooled_list.h"

namespace vesk {

class RenderData final : public IPoolObject {
public:
    PooledList<glm::vec4>* ColorData = nullptr;
    PooledList<glm::vec4>* SphereData = nullptr;
    PooledMesh* Mesh = nullptr;
    int SphereCount = 0;
    bool Destroyed = false;

    /// Gives the record and its parts back to the pool.
    void Release() { ObjectPoolGroup::Release(this); }

    void OnAllocated() override {
        ColorData = ObjectPoolGroup::Allocate<PooledList<glm::vec4>>();
        SphereData = ObjectPoolGroup::Allocate<PooledList<glm::vec4>>();
        Mesh = ObjectPoolGroup::Allocate<PooledMesh>();
        SphereCount = 0;
        Destroyed = false;
    }
    void OnReleased() override {
        if (Mesh) ObjectPoolGroup::Release(Mesh);
        if (ColorData) ObjectPoolGroup::Release(ColorData);
        if (SphereData) ObjectPoolGroup::Release(SphereData);
        Mesh = nullptr;
        ColorData = SphereData = nullptr;
        SphereCount = -1;
        Destroyed = true;
    }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    int _index = -1;
};

}  // namespace vesk
