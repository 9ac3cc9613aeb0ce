// A running hero drawn as blobs over its animated skeleton, on a headless GL context: the blob
// outline covers the feet where the animation puts them in each frame, and moves with them.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "blobrender/blob_character_renderer.h"
#include "blobrender/blob_limb_ends.h"
#include "blobrender/multi_blob_renderer.h"
#include "blobrender/singleton_blob_renderer.h"
#include "platform/anim/animator.h"
#include "platform/anim/creature.h"
#include "render/gl/gl_fixture.h"

namespace vesk::test {
namespace {

class BlobCharacterImageTest : public GlScene {
protected:
    void Build() {
        // From the hero's right, so that the legs swing across the image.
        Camera& cam = AddCamera("Main", {3.2f, 0.9f, 0}, {0, 0.9f, 0});
        cam.IsMain = true;
        Entity& e = S().CreateEntity("renderer");
        r = &e.AddComponent<MultiBlobRenderer>();
        r->BlitMaterial = &Mat("blob_composite");
        r->SphereMaterial = &Mat("blob_depth_front");
        r->SphereMaterial2 = &Mat("blob_depth_back");
        r->LowResMat = &Mat("blob_raymarch_lowres");
        r->ShadowMaterial = &Mat("blob_shadow");
        r->SceneDepthShader = Find("blob_scene_depth");
        r->BoxMesh = &MakeMesh("cube");
        r->SphereMesh = &MakeMesh("sphere");
        r->RenderMethod = 3;
        r->OnCreate();
        SingletonBlobRenderer& tags = e.AddComponent<SingletonBlobRenderer>();
        Material& blob = Mat("blob_raymarch");
        blob.SetFloat("_Threshold", 0.4f);
        tags.Materials.push_back({SingletonBlobRenderer::MaterialTag::Blob, &blob});

        const CreatureKind& hero = *Creatures::Find("Hero");
        Entity& model = S().CreateEntity("Model");
        Transform& root = Creatures::BuildArmature(S(), &model.GetTransform(), hero);
        ASSERT_EQ(BlobLimbEnds::Add(S(), root, hero), 5);  // head, two hands, two feet
        Animator& animator = root.GetEntity().AddComponent<Animator>(&Creatures::HeroController());
        animator.SetInteger("AnimState", 2);  // running
        character = &model.AddComponent<BlobCharacterRenderer>();
        character->Radius = 0.32f;
        character->SphereDistance = 0.22f;
        character->BlobColor = {1, 0.2f, 0.2f, 1};
        character->ArmatureRoot = &root.GetChild(0)->GetEntity();  // the hips
        for (const char* foot : {"LegL_end", "LegR_end"}) feet.push_back(FindNamed(root, foot));
        ASSERT_NE(feet[0], nullptr);
        ASSERT_NE(feet[1], nullptr);
    }
    static Transform* FindNamed(Transform& t, const char* name) {
        if (t.GetEntity().Name() == name) return &t;
        for (int c = 0; c < t.ChildCount(); ++c)
            if (Transform* f = FindNamed(*t.GetChild(c), name)) return f;
        return nullptr;
    }
    Material& Mat(const char* shader) {
        materials.push_back(std::make_unique<Material>(Find(shader), shader));
        return *materials.back();
    }
    static bool IsBlob(Rgba c) { return c.r > c.b + 40 && c.r > c.g + 40; }
    /// Whether the blob covers the 3 x 3 pixels around a world point.
    bool Covers(const glm::vec3& world) const {
        const glm::vec3 p = r->MainCamera()->WorldToScreenPoint(world);
        int hits = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                hits += IsBlob(At(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy));
        return hits >= 5;
    }

    MultiBlobRenderer* r = nullptr;
    BlobCharacterRenderer* character = nullptr;
    std::vector<Transform*> feet;
};

TEST_F(BlobCharacterImageTest, TheOutlineFollowsTheRunningFeet) {
    Build();
    // Half a stride apart (the run cycle is 0.6 s): the feet have swapped places.
    Frame(4);
    Save("blob_hero_a");
    const std::vector<std::uint8_t> a = pixels;
    const glm::vec3 a0 = feet[0]->Position(), a1 = feet[1]->Position();
    EXPECT_TRUE(Covers(a0) && Covers(a1)) << "first pose";
    Frame(9);
    Save("blob_hero_b");
    const glm::vec3 b0 = feet[0]->Position(), b1 = feet[1]->Position();
    EXPECT_TRUE(Covers(b0) && Covers(b1)) << "second pose";
    // The feet moved well apart on the screen, and the outline with them.
    const glm::vec3 sa = r->MainCamera()->WorldToScreenPoint(a0),
                    sb = r->MainCamera()->WorldToScreenPoint(b0);
    ASSERT_GT(std::abs(sa.x - sb.x), 6.0f) << "the animation barely moved the left foot";
    int changed = 0, covered = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        const bool inA = IsBlob({a[i], a[i + 1], a[i + 2], a[i + 3]});
        const bool inB = IsBlob({pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]});
        covered += inB;
        changed += inA != inB;
    }
    EXPECT_GT(covered, 150);
    EXPECT_GT(changed, covered / 10);
    // Where the left foot was, there is no blob now unless the other foot or the body is there.
    const bool otherNear =
        glm::length(glm::vec2(r->MainCamera()->WorldToScreenPoint(b1)) - glm::vec2(sa)) < 6;
    if (!otherNear) {
        EXPECT_FALSE(IsBlob(At(sa))) << Describe(At(sa));
    }
}

}  // namespace
}  // namespace vesk::test
