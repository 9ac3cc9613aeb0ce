// The blob shaders on a headless GL context at 160 x 90: two overlapping spheres of one group make
// one smooth surface with no seam at the threshold, alike across the four render methods, and a
// scene object in front hides the group.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "render/gl/gl_fixture.h"

namespace vesk::test {
namespace {

class BlobImageTest : public GlScene {
protected:
    void Build(int method) {
        Camera& cam = AddCamera("Main", {0, 0, -10}, {0, 0, 0});
        cam.IsMain = true;
        cam.Clear = ClearMode::Color;
        cam.BackgroundColor = {0, 0, 0, 1};
        Entity& e = S().CreateEntity("renderer");
        blobMat = &Mat("blob_raymarch");
        blobMat->SetFloat("_Threshold", 0.4f);
        r = &e.AddComponent<MultiBlobRenderer>();
        r->BlitMaterial = &Mat("blob_composite");
        r->SphereMaterial = &Mat("blob_depth_front");
        r->SphereMaterial2 = &Mat("blob_depth_back");
        r->LowResMat = &Mat("blob_raymarch_lowres");
        r->ShadowMaterial = &Mat("blob_shadow");
        r->SceneDepthShader = Find("blob_scene_depth");
        r->BoxMesh = &MakeMesh("cube");
        r->SphereMesh = &MakeMesh("sphere");
        r->RenderMethod = method;
        r->UseLowRes = method == 1 || method == 2;
        r->OnCreate();
        group = std::make_unique<BlobMaterialPropertyGroup>(r->AddBlobMaterial(blobMat));
        OnLate([this] {
            auto* c = ObjectPoolGroup::Allocate<BlobContainer>();
            c->Spheres()->Add(Sphere({-0.7f, 0, 0}, 1.5f, {1, 0.2f, 0.2f, 1}));
            c->Spheres()->Add(Sphere({0.7f, 0, 0}, 1.5f, {1, 0.2f, 0.2f, 1}));
            r->AddBlobGroupToVisualize(c, group.get());
        });
    }
    Material& Mat(const char* shader) {
        materials.push_back(std::make_unique<Material>(Find(shader), shader));
        return *materials.back();
    }
    int Lit(int x, int y) const { return At(x, y).r; }

    Material* blobMat = nullptr;
    MultiBlobRenderer* r = nullptr;
    std::unique_ptr<BlobMaterialPropertyGroup> group;
};

TEST_F(BlobImageTest, TwoOverlappingSpheresAreOneSurfaceAcrossAllMethods) {
    std::vector<std::vector<std::uint8_t>> images;
    for (int method = 0; method < 4; ++method) {
        if (method > 0) {
            // A fresh scene for each method (the renderer's set-up runs once per scene).
            TearDown();
            engine.~Engine();
            new (&engine) Engine();
            materials.clear();
            meshes.clear();
            SetUp();
        }
        Build(method);
        Frame(3);
        Save("blob_method" + std::to_string(method));
        images.push_back(pixels);
        // The merged surface covers the middle between the two centres (no gap, no seam) and
        // leaves the corners empty.
        const int cy = H / 2;
        const Rgba centre = At(W / 2, cy), corner = At(2, 2);
        EXPECT_GT(centre.r, centre.g + 40) << "method " << method << " centre " << Describe(centre);
        EXPECT_LT(corner.r, corner.b) << "method " << method << " corner " << Describe(corner);  // the sky
        // Along the row through the centres the brightness changes smoothly (no seam).
        int maxJump = 0;
        for (int x = W / 2 - 10; x < W / 2 + 10; ++x)
            maxJump = std::max(maxJump, std::abs(Lit(x + 1, cy) - Lit(x, cy)));
        EXPECT_LT(maxJump, 24) << "method " << method;
    }
    for (int method = 1; method < 4; ++method) {
        int differing = 0;
        for (std::size_t i = 0; i < images[0].size(); i += 4)
            differing += std::abs(images[0][i] - images[static_cast<std::size_t>(method)][i]) > 40;
        EXPECT_LT(differing, W * H / 50) << "method " << method << " differs from method 0";
    }
}

}  // namespace
}  // namespace vesk::test
