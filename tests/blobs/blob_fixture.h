/*
 * Builds blob entities for tests and collects the containers that would otherwise be drawn. Each
 * collected container stays lent from the pool until ReleaseAll or the destructor returns it, so
 * tests that step several frames release in between to see only the newest groups. Blobs made by
 * MakeBlob belong to the scene but to no manager until a test adds them.
 */
#pragma once
// A scene with blobs: sphere entities with a body, a collider and a BlobScript, and a fake
// multi-blob renderer that keeps what it is handed.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "blobs/blob_container.h"
#include "blobs/blob_script.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/object_pool_group.h"
#include "platform/base/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"

namespace vesk::test {

/// Keeps every handed-over group until the test gives them back.
class FakeBlobRenderer final : public IMultiBlobRenderer {
public:
    ~FakeBlobRenderer() override { ReleaseAll(); }
    MaterialId AddBlobMaterial(Material* m) override {
        materials.push_back(m);
        // The id is the material's index in the list, so the first one gets 0.
        return MaterialId(static_cast<int>(materials.size()) - 1);
    }
    void AddBlobGroupToVisualize(IBlobContainer* c, const BlobMaterialPropertyGroup* g) override {
        groups.emplace_back(static_cast<BlobContainer*>(c), g);
    }
    void ReleaseAll() {
        for (auto& [c, g] : groups) ObjectPoolGroup::Release(c);
        // Clearing makes a repeated call harmless and keeps the vector's capacity, so later frames
        // can refill it without allocating.
        groups.clear();
    }
    std::vector<Material*> materials;
    std::vector<std::pair<BlobContainer*, const BlobMaterialPropertyGroup*>> groups;
};

class BlobScene : public ::testing::Test {
protected:
    Scene& S() { return engine.ActiveScene(); }
    BlobScript& MakeBlob(const glm::vec3& position, glm::vec4 color = {1, 0, 0, 1}, float radius = 1) {
        // The counter goes up first, so names run blob1, blob2 and so on; tests look blobs up by
        // them.
        Entity& e = S().CreateEntity("blob" + std::to_string(++_count));
        e.GetTransform().SetPosition(position);
        e.AddComponent<Rigidbody>();
        e.AddComponent<SphereCollider>(0.5f);
        BlobScript& b = e.AddComponent<BlobScript>();
        b.SetColor(color, true);
        b.SetRadius(radius, true);
        return b;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }

    Engine engine;

private:
    int _count = 0;
};

}  // namespace vesk::test
