#pragma once
// An engine mesh kept in ObjectPoolGroup and cleared each time it is handed out, so region meshes
// reuse their storage (CPU and GPU) from frame to frame.
#include <memory>

#include "core/pool_object.h"
#include "platform/render/mesh.h"

namespace vesk {

class PooledMesh final : public IPoolObject {
public:
    Mesh* GetMesh() const { return _mesh.get(); }
    void OnAllocated() override {
        if (_mesh)
            _mesh->Clear();
        else
            _mesh = std::make_unique<Mesh>();
    }
    void OnReleased() override {}
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    std::unique_ptr<Mesh> _mesh;
    int _index = -1;
};

}  // namespace vesk
