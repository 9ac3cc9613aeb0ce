// The tag-based single renderer, the horizontal blob camera and the blob character renderer.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "blobrender/blob_character_renderer.h"
#include "blobrender/horizontal_blob_camera.h"
#include "blobrender/singleton_blob_renderer.h"
#include "blobs/blob_container.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/object_pool_group.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {
namespace {

// Stores what it is handed instead of drawing it. Groups pile up over frames, so a test finds the
// first frame's group at index 0 and the second's at index 1.
class Keeper final : public IMultiBlobRenderer {
public:
    ~Keeper() override {
        // The list holds interface pointers, while the pool is chosen by concrete type, hence the
        // cast; each entry must really be a BlobContainer.
        for (auto& g : groups) ObjectPoolGroup::Release(static_cast<BlobContainer*>(g.first));
    }
    // Ids count up from 0 and the material is ignored, so tests can register null materials and
    // read the number of registrations from count.
    MaterialId AddBlobMaterial(Material*) override { return MaterialId(count++); }
    void AddBlobGroupToVisualize(IBlobContainer* c, const BlobMaterialPropertyGroup* g) override {
        groups.emplace_back(c, g);
    }
    int count = 0;
    std::vector<std::pair<IBlobContainer*, const BlobMaterialPropertyGroup*>> groups;
};

using Tag = SingletonBlobRenderer::MaterialTag;

class SingleRendererTest : public ::testing::Test {
protected:
    // The fields are set before the frame runs, because the materials have to be in place when the
    // component registers them. After it, Bolt has id 0 and Blob id 1.
    SingletonBlobRenderer& Make(bool grouped) {
        SingletonBlobRenderer& r =
            engine.ActiveScene().CreateEntity("single").AddComponent<SingletonBlobRenderer>();
        r.Renderer = &keeper;
        r.GroupBasedOnTag = grouped;
        r.Materials = {{Tag::Bolt, nullptr}, {Tag::Blob, nullptr}, {Tag::Bolt, nullptr}};  // Bolt twice
        EXPECT_TRUE(engine.Frame(1.0 / 30.0));
        return r;
    }
    BlobContainer* One(float x) {
        auto* c = ObjectPoolGroup::Allocate<BlobContainer>();
        c->Spheres()->Add(Sphere({x, 0, 0}, 1, glm::vec4(1)));
        return c;
    }
    int Lent() { return ObjectPoolGroup::Instance().GetPool<BlobContainer>().LentCount(); }
    // Declared before the engine, so it is destroyed after it: the components that point to the
    // keeper go first, then the keeper returns its containers to the pool.
    Keeper keeper;
    Engine engine;
};

// In grouped mode the spheres of each container are copied into one merged container per tag, so
// three calls with the same tag end as one group of three spheres.
TEST_F(SingleRendererTest, GroupedTagsReachTheRendererAsOneGroupPerTag) {
    SingletonBlobRenderer& r = Make(true);
    EXPECT_EQ(keeper.count, 2);  // the repeated tag keeps its first mapping
    // The pool is shared by the whole process, so the checks compare with this reading rather than
    // with a fixed number.
    const int before = Lent();
    for (int i = 0; i < 3; ++i) r.RenderWithTag(Tag::Bolt, One(static_cast<float>(i)));
    EXPECT_EQ(Lent(), before + 1);        // the three handed in are back at once; one merged group is lent
    r.RenderWithTag(Tag::Bolt1, One(9));  // not registered: logged and given back
    EXPECT_EQ(Lent(), before + 1);
    ASSERT_TRUE(engine.Frame(1.0 / 30.0));
    ASSERT_EQ(keeper.groups.size(), 1u);
    EXPECT_EQ(keeper.groups[0].first->Spheres()->Count(), 3);
    // The very same property group object must arrive, not merely one with an equal id.
    EXPECT_EQ(keeper.groups[0].second, r.PropertyGroupOf(Tag::Bolt));
}

// Without grouping each container goes straight through: the keeper has all three although no
// frame runs after the calls.
TEST_F(SingleRendererTest, UngroupedContainersAreSeparateGroups) {
    SingletonBlobRenderer& r = Make(false);
    for (int i = 0; i < 3; ++i) r.RenderWithTag(Tag::Blob, One(static_cast<float>(i)));
    EXPECT_EQ(keeper.groups.size(), 3u);
    // Blob is the second entry in the material list, so it holds the second id.
    EXPECT_EQ(keeper.groups[0].second->GetMaterialId(), MaterialId(1));
}

TEST(HorizontalBlobCameraTest, FollowsAShareOfTheTargetsOffsetFromTheRegionCentre) {
    // The region 0 to 10 has its centre at 5 and the target at 8 is 3 away from it. A ratio of 0.5
    // gives 5 + 1.5 = 6.5, a ratio of 0 stays at the centre and a ratio of 1 reaches the target.
    EXPECT_FLOAT_EQ(HorizontalBlobCamera::CalculatePos(0, 10, 8, 0.5f), 6.5f);
    EXPECT_FLOAT_EQ(HorizontalBlobCamera::CalculatePos(0, 10, 8, 0), 5.0f);
    EXPECT_FLOAT_EQ(HorizontalBlobCamera::CalculatePos(0, 10, 8, 1), 8.0f);

    Engine engine;
    Scene& s = engine.ActiveScene();
    auto mark = [&](const char* name, glm::vec3 p) {
        Entity& e = s.CreateEntity(name);
        e.GetTransform().SetPosition(p);
        return &e;
    };
    Entity& camEntity = s.CreateEntity("camera");
    camEntity.GetTransform().SetPosition({0, 10, 0});
    // The tiny z offset keeps the view direction from being exactly parallel to the y axis.
    camEntity.GetTransform().LookAt({0, 0, 0.0001f});  // straight down: projections keep x
    HorizontalBlobCamera& cam = camEntity.AddComponent<HorizontalBlobCamera>();
    // The left and right marks bound z, the near and far marks bound x; both ranges are centred on
    // 0.
    cam.PlayRegionLeftBoundary = mark("left", {0, 0, -10});
    cam.PlayRegionRightBoundary = mark("right", {0, 0, 10});
    cam.PlayRegionNearBoundary = mark("near", {-20, 0, 0});
    cam.PlayRegionFarBoundary = mark("far", {20, 0, 0});
    cam.CameraXMovementRatio = 1;
    cam.CameraZMovementRatio = 0;
    cam.CameraMovementSmoothingConstant = 1000;  // converge in one frame
    cam.SetTarget(mark("target", {8, 0, 6}));
    ASSERT_TRUE(engine.Frame(1.0 / 30.0));
    // On x the ratio is 1, so the camera takes the target's full offset of 8. On z the ratio is 0,
    // so it stays at the region's centre although the target is at 6. The height is left alone.
    EXPECT_NEAR(camEntity.GetTransform().Position().x, 8.0f, 1e-2f);
    EXPECT_NEAR(camEntity.GetTransform().Position().z, 0.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camEntity.GetTransform().Position().y, 10.0f);
}

class CharacterTest : public ::testing::Test {
protected:
    // Positions are set in world space after parenting, so the distance between two bones can be
    // read directly from the arguments.
    Entity& Bone(const char* name, glm::vec3 p, Entity* parent = nullptr) {
        Entity& e = engine.ActiveScene().CreateEntity(name, parent ? &parent->GetTransform() : nullptr);
        e.GetTransform().SetPosition(p);
        return e;
    }
    // The character hands its spheres to the single renderer, which passes them to the keeper;
    // only the Blob tag is registered.
    BlobCharacterRenderer& Make(Entity& root) {
        Entity& e = engine.ActiveScene().CreateEntity("character");
        BlobCharacterRenderer& c = e.AddComponent<BlobCharacterRenderer>();
        single = &e.AddComponent<SingletonBlobRenderer>();
        single->Renderer = &keeper;
        single->Materials = {{Tag::Blob, nullptr}};
        c.Renderer = single;
        c.ArmatureRoot = &root;
        return c;
    }
    Keeper keeper;
    SingletonBlobRenderer* single = nullptr;
    Engine engine;
};

// Nodes come out parent first, with the points of a bone placed before its child: hips, the point
// between, spine, arm. The spheres use the same order, so a node's index is also its sphere's
// index.
TEST_F(CharacterTest, LongBonesGetEvenlySpacedPointsAndTheSpheresFollowTheAnimation) {
    Entity& hips = Bone("hips", {0, 0, 0});
    // The length over 0.5 is cut to a whole number t, and t segments need t - 1 points between the
    // ends: 2.4 becomes 2, which puts one point at 1.2 / 2 = 0.6, and 1.8 becomes 1, which needs
    // none.
    Entity& spine = Bone("spine", {0, 1.2f, 0}, &hips);  // 1.2 / 0.5: t = 2, one point at 0.6
    Bone("arm", {0.9f, 1.2f, 0}, &spine);                // 0.9 / 0.5: t = 1, none
    BlobCharacterRenderer& c = Make(hips);
    ASSERT_TRUE(engine.Frame(1.0 / 30.0));
    ASSERT_EQ(c.Nodes().size(), 4u);  // three bones and one intermediate point
    // A point between bones has no source bone, so the first half of its pair is null.
    EXPECT_EQ(c.Nodes()[1].first, nullptr);
    EXPECT_EQ(c.Nodes()[1].second->Name(), "interObject 1");
    EXPECT_NEAR(c.Nodes()[1].second->GetTransform().Position().y, 0.6f, 1e-5f);
    EXPECT_EQ(c.Nodes()[0].second->Name(), "hips_copy");
    ASSERT_EQ(keeper.groups.size(), 1u);
    EXPECT_EQ(keeper.groups[0].first->Spheres()->Count(), 4);

    // The hips sit at the origin, so the spine's local x of 0.5 is also its world x. The arm keeps
    // its own offset of 0.9 and lands at 0.5 + 0.9 = 1.4.
    spine.GetTransform().SetLocalPosition({0.5f, 1.2f, 0});
    ASSERT_TRUE(engine.Frame(1.0 / 30.0));
    ASSERT_EQ(keeper.groups.size(), 2u);
    const auto& spheres = *keeper.groups[1].first->Spheres();
    EXPECT_NEAR(spheres[2].Center.x, 0.5f, 1e-5f);  // the spine follows its bone
    EXPECT_NEAR(spheres[3].Center.x, 1.4f, 1e-5f);  // and the arm with it
    EXPECT_NEAR(spheres[1].Center.x, 0.0f, 1e-5f);  // points between move with their parent only
    EXPECT_FLOAT_EQ(spheres[0].Radius, 1.0f);
    EXPECT_EQ(spheres[0].Color, glm::vec4(1, 0, 0, 1));
}

// With no bone to follow there is nothing to subdivide, yet the root itself still gives a node, at
// its world position.
TEST_F(CharacterTest, ARootWithoutChildrenIsOneSphere) {
    Entity& root = Bone("root", {1, 2, 3});
    BlobCharacterRenderer& c = Make(root);
    ASSERT_TRUE(engine.Frame(1.0 / 30.0));
    EXPECT_EQ(c.Nodes().size(), 1u);
    ASSERT_EQ(keeper.groups.size(), 1u);
    EXPECT_EQ((*keeper.groups[0].first->Spheres())[0].Center, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace vesk::test
