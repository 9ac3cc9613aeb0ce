// The blob shaders on a headless GL context at 160 x 90: two overlapping spheres of one group make
// one smooth surface with no seam at the threshold, alike across the four render methods; a scene
// object in front hides the group where it covers it and one behind does not; the low-resolution
// pass changes the image only within a tolerance.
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
        Camera& cam = AddCamera("Main", {0, 0, -cameraDistance}, {0, 0, 0});
        cam.IsMain = true;
        cam.Clear = ClearMode::Color;
        cam.BackgroundColor = background;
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
    /// A fresh scene (the renderer's set-up runs once per scene).
    void Reset() {
        TearDown();
        engine.~Engine();
        new (&engine) Engine();
        materials.clear();
        meshes.clear();
        SetUp();
    }
    /// A green unlit cube of side `size` at `pos`.
    void AddCube(glm::vec3 pos, float size) {
        Material& green = MakeMaterial("unlit", {0, 1, 0, 1});
        AddRenderer("cube", MakeMesh("cube"), green, pos).GetTransform().SetLocalScale(glm::vec3(size));
    }
    Material& Mat(const char* shader) {
        materials.push_back(std::make_unique<Material>(Find(shader), shader));
        return *materials.back();
    }
    int Lit(int x, int y) const { return At(x, y).r; }

    glm::vec4 background{0, 0, 0, 1};
    float cameraDistance = 10;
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
        // The main camera's own background (black), blobs drawn or not.
        EXPECT_TRUE(Near(corner, 0, 0, 0, 8)) << "method " << method << " corner " << Describe(corner);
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

TEST_F(BlobImageTest, ASceneObjectInFrontHidesTheGroupWhereItCoversIt) {
    // A cube between the camera and the right sphere; a second run puts it, larger, on the same
    // line of sight behind the group.
    const glm::vec3 front(0.5f, 0, -4), behind(0.5f * 14 / 6, 0, 4);
    for (int method = 0; method < 4; ++method) {
        for (bool inFront : {true, false}) {
            if (method > 0 || !inFront) Reset();
            Build(method);
            AddCube(inFront ? front : behind, inFront ? 0.8f : 0.8f * 14 / 6);
            Frame(3);
            Save("blob_cube_" + std::string(inFront ? "front" : "behind") + std::to_string(method));
            const Rgba onCube = At(r->MainCamera()->WorldToScreenPoint(front));
            const Rgba left = At(r->MainCamera()->WorldToScreenPoint({-1.4f, 0, 0}));
            SCOPED_TRACE("method " + std::to_string(method) +
                         (inFront ? ", cube in front" : ", cube behind"));
            // The part of the group beside the cube is drawn either way.
            EXPECT_GT(left.r, left.g + 40) << Describe(left);
            if (inFront)
                EXPECT_TRUE(Near(onCube, 0, 255, 0, 30)) << Describe(onCube);  // the cube, not the blob
            else
                EXPECT_GT(onCube.r, onCube.g + 40) << Describe(onCube);  // the blob over the cube
        }
    }
}

TEST_F(BlobImageTest, TheLowResolutionPassChangesTheImageOnlyWithinATolerance) {
    for (int method : {1, 2}) {
        std::vector<std::uint8_t> images[2];
        for (int lowRes = 0; lowRes < 2; ++lowRes) {
            Reset();
            Build(method);
            r->UseLowRes = lowRes == 1;
            r->ResScale = 2;
            Frame(3);
            Save("blob_lowres" + std::to_string(lowRes) + "_method" + std::to_string(method));
            images[lowRes] = pixels;
            const Rgba centre = At(W / 2, H / 2);
            EXPECT_GT(centre.r, centre.g + 40) << "method " << method << " low-res " << lowRes;
        }
        // Compared over the pixels the group covers at full resolution (its edge included).
        int covered = 0, differing = 0;
        long sum = 0;
        for (std::size_t i = 0; i < images[0].size(); i += 4) {
            const bool blob = images[0][i] > images[0][i + 1] + 40 || images[1][i] > images[1][i + 1] + 40;
            if (!blob) continue;
            ++covered;
            int d = 0;
            for (std::size_t k = 0; k < 3; ++k)
                d = std::max(d, std::abs(images[0][i + k] - images[1][i + k]));
            sum += d;
            differing += d > 24;
        }
        ASSERT_GT(covered, 150) << "method " << method;
        EXPECT_LT(differing, covered / 20) << "method " << method;
        EXPECT_LT(static_cast<double>(sum) / covered, 4.0) << "method " << method;
    }
}

// Off-screen targets at half the screen's size: the composite scales the blob image up, filtered,
// so the group keeps its shape and its colour up to its edge (a grey background shows an edge
// that the filter would darken, where the blob's colour is weighted by its coverage twice).
TEST_F(BlobImageTest, HalfSizeTargetsChangeTheImageOnlyWithinATolerance) {
    background = {0.5f, 0.5f, 0.5f, 1};
    cameraDistance = 4.5f;
    for (int method : {0, 3}) {
        std::vector<std::uint8_t> images[2];
        for (int half = 0; half < 2; ++half) {
            Reset();
            Build(method);
            r->ResolutionAdjustment.InitialScale = half ? 0.5f : 1.0f;
            Frame(3);
            Save("blob_half" + std::to_string(half) + "_method" + std::to_string(method));
            images[half] = pixels;
            EXPECT_EQ(r->ColorTarget()->Width(), half ? W / 2 : W);
        }
        int covered = 0, differing = 0;
        long sum = 0;
        for (std::size_t i = 0; i < images[0].size(); i += 4) {
            auto blob = [](const std::uint8_t* p) { return p[0] > p[1] + 30; };
            if (!blob(&images[0][i]) && !blob(&images[1][i])) continue;
            ++covered;
            int d = 0;
            for (std::size_t k = 0; k < 3; ++k)
                d = std::max(d, std::abs(images[0][i + k] - images[1][i + k]));
            sum += d;
            differing += d > 32;
        }
        ASSERT_GT(covered, 150) << "method " << method;
        EXPECT_LT(differing, covered / 8) << "method " << method;
        EXPECT_LT(static_cast<double>(sum) / covered, 12.0) << "method " << method;
        // No dark rim: a pixel of the scaled-up image is never much darker than the darkest of the
        // full-size image around it (the blob there, or the background).
        int darker = 0;
        for (int y = 1; y + 1 < H; ++y)
            for (int x = 1; x + 1 < W; ++x) {
                int lowest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        lowest = std::min<int>(
                            lowest, images[0][4 * static_cast<std::size_t>((y + dy) * W + x + dx)]);
                darker += images[1][4 * static_cast<std::size_t>(y * W + x)] + 16 < lowest;
            }
        EXPECT_LT(darker, covered / 100) << "method " << method;
    }
}

}  // namespace
}  // namespace vesk::test
