// The blob playground director: the groups it spawns, the ice flag, burning near the source, and
// the scripted steer that holds the keys a player would press, through the input system.
#include <vector>

#include <gtest/gtest.h>

#include "blob_fixture.h"
#include "blobs/blob_controller.h"
#include "blobs/blob_group_manager.h"
#include "blobs/blob_material_script.h"
#include "blobs/blob_playground.h"
#include "blobs/blob_simulation_group.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"

namespace vesk::test {
namespace {

class PlaygroundTest : public BlobScene {
protected:
    void SetUp() override { Input::Current().Clear(); }
    void TearDown() override { Input::Current().Clear(); }
    /// The playground (on an earlier entity) and the manager and controller it drives; the groups
    /// are spawned at the first frame's start.
    BlobPlayground& Make(const std::vector<BlobPlaygroundGroup>& groups, bool stepPhysics = false) {
        Entity& d = S().CreateEntity("director");
        playground = &d.AddComponent<BlobPlayground>();
        Entity& e = S().CreateEntity("blobs");
        material = &e.AddComponent<BlobMaterialScript>();
        controller = &e.AddComponent<BlobController>();
        manager = &e.AddComponent<BlobGroupManager>();
        manager->MultiBlobRenderer = &renderer;
        manager->BlobMaterial = material;
        manager->BlobController = controller;
        playground->Manager = manager;
        playground->Controller = controller;
        playground->Groups = groups;
        playground->StepPhysics = stepPhysics;
        return *playground;
    }
    void FrameAndRelease(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frame();
            renderer.ReleaseAll();
        }
    }
    BlobScript* Blob(int i) const { return manager->BlobScripts()[static_cast<std::size_t>(i)]; }
    bool Held(Key k) const { return Input::Current().GetKey(k); }

    FakeBlobRenderer renderer;
    BlobPlayground* playground = nullptr;
    BlobMaterialScript* material = nullptr;
    BlobController* controller = nullptr;
    BlobGroupManager* manager = nullptr;
};

TEST_F(PlaygroundTest, EachGroupIsSpawnedAsOneClusterOfItsColourAroundItsCentre) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Make({{{0, 0, 0}, 6, red, 1.0f, true}, {{40, 0, 0}, 4, blue, 2.0f, false}});
    FrameAndRelease();
    ASSERT_EQ(playground->BlobCount(), 10);
    ASSERT_EQ(manager->BlobScripts().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const BlobScript& b = *Blob(i);
        const bool first = i < 6;
        const glm::vec3 p = b.GetTransform().Position();
        EXPECT_EQ(b.IsControlled, first) << i;
        EXPECT_EQ(b.Color, first ? red : blue) << i;
        EXPECT_FLOAT_EQ(b.VisualRadius(), first ? 1.0f : 2.0f) << i;
        EXPECT_FLOAT_EQ(p.y, first ? 0.5f : 1.0f) << i;  // half its radius above the ground
        EXPECT_LT(glm::length(glm::vec2(p.x - (first ? 0.0f : 40.0f), p.z)), 3.0f) << i;
    }
    // Spaced within the bond distance: one simulation group per cluster.
    std::vector<int> sizes;
    for (const BlobSimulationGroup* g : manager->SimulationGroups())
        sizes.push_back(g->BlobScripts().Count());
    EXPECT_EQ(sizes, (std::vector<int>{6, 4}));
    glm::vec3 c;
    ASSERT_TRUE(playground->PlayerCenter(c));
    EXPECT_LT(glm::length(glm::vec2(c.x, c.z)), 1.0f);
}

TEST_F(PlaygroundTest, IceFlagsAndBurningFollowWhereEachBlobIs) {
    // Single blobs placed by hand: (x, z) inside or outside the ice and the burn circle.
    Make({});
    playground->Ice = {{{-5, -5}, {0, 0}}, {{10, 10}, {12, 12}}};
    Entity& fire = S().CreateEntity("fire");
    fire.GetTransform().SetPosition({20, 5, 0});  // its height does not matter
    playground->BurnSource = &fire;
    playground->BurnRadius = 2.5f;
    playground->BurnRate = 0.6f;
    struct Case {
        glm::vec3 at;
        bool ice;
        bool burns;
    };
    const Case cases[] = {
        {{-2, 0, -2}, true, false}, {{0, 0, 0}, true, false},  // the edge is ice
        {{11, 0, 11}, true, false}, {{0.1f, 0, -2}, false, false},
        {{22, 0, 0}, false, true},  {{20, 0, 2.5f}, false, true},  // on the burn radius
        {{22, 0, 2}, false, false}, {{20, 0, -3}, false, false},
    };
    std::vector<BlobScript*> blobs;
    for (const Case& c : cases) {
        BlobScript& b = MakeBlob(c.at);
        manager->AddBlob(&b);
        blobs.push_back(&b);
    }
    FrameAndRelease(3);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        EXPECT_EQ(blobs[i]->OnIce, cases[i].ice) << "case " << i;
        // Three frames of 0.6 / 30, less the blobs' own cooling of 1% a frame.
        const float want = cases[i].burns ? 3 * 0.6f / 30 : 0.0f;
        EXPECT_LE(blobs[i]->BurnAmount, want + 1e-6f) << "case " << i;
        EXPECT_GE(blobs[i]->BurnAmount, 0.97f * want) << "case " << i;
    }
    // A blob that leaves the ice loses the flag; an inactive source burns nothing.
    blobs[0]->GetTransform().SetPosition({3, 0, 3});
    fire.SetActive(false);
    const float burnt = blobs[4]->BurnAmount;
    FrameAndRelease();
    EXPECT_FALSE(blobs[0]->OnIce);
    EXPECT_LT(blobs[4]->BurnAmount, burnt);  // only cooling
}

TEST_F(PlaygroundTest, TheScriptedSteerHoldsTheKeysTowardsEachWaypointInTurn) {
    // No camera: the steering frame is the world's (W is +z, D is +x).
    Make({{{0, 0, 0}, 3, {1, 0, 0, 1}, 1.0f, true}});
    playground->ScriptedSteer = true;
    playground->WaypointReach = 3;
    playground->WaypointTimeout = 100;
    struct Case {
        glm::vec2 goal;
        bool w, a, s, d;
    };
    const Case cases[] = {
        {{0, 30}, true, false, false, false},  {{30, 0}, false, false, false, true},
        {{-30, 0}, false, true, false, false}, {{0, -30}, false, false, true, false},
        {{20, 20}, true, false, false, true},  {{-20, -20}, false, true, true, false},
    };
    for (const Case& c : cases) {
        playground->Waypoints = {c.goal};
        FrameAndRelease(2);  // the keys pushed in one frame are held from the next
        EXPECT_EQ(Held(Key::W), c.w) << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(Held(Key::A), c.a) << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(Held(Key::S), c.s) << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(Held(Key::D), c.d) << c.goal.x << "," << c.goal.y;
    }
    // A reached waypoint passes to the next, and after the last back to the first.
    playground->Waypoints = {{0, 0}, {0, 30}};
    const int before = playground->CurrentWaypoint();
    FrameAndRelease();
    EXPECT_NE(playground->CurrentWaypoint(), before);
    playground->Waypoints = {{0, 30}, {0, 0}};
    FrameAndRelease(2);
    EXPECT_EQ(playground->CurrentWaypoint(), 0);
    EXPECT_TRUE(Held(Key::W));
    // Without waypoints every key is let go.
    playground->Waypoints.clear();
    FrameAndRelease(2);
    for (Key k : {Key::W, Key::A, Key::S, Key::D}) EXPECT_FALSE(Held(k));
}

TEST_F(PlaygroundTest, TheSteeringKeysAreRelativeToTheMainCamera) {
    // A camera looking along +x: a goal ahead on +x is W, one on -z (the camera's right) is D.
    Entity& cam = S().CreateEntity("camera");
    cam.GetTransform().SetPosition({-20, 20, 0});
    cam.GetTransform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>().IsMain = true;
    Make({{{0, 0, 0}, 3, {1, 0, 0, 1}, 1.0f, true}});
    playground->ScriptedSteer = true;
    struct Case {
        glm::vec2 goal;
        bool w, d;
    };
    for (const Case& c : {Case{{30, 0}, true, false}, Case{{0, -30}, false, true}}) {
        playground->Waypoints = {c.goal};
        FrameAndRelease(2);
        EXPECT_EQ(Held(Key::W), c.w) << c.goal.x << "," << c.goal.y;
        EXPECT_EQ(Held(Key::D), c.d) << c.goal.x << "," << c.goal.y;
        EXPECT_FALSE(Held(Key::A) || Held(Key::S)) << c.goal.x << "," << c.goal.y;
    }
}

TEST_F(PlaygroundTest, AWaypointNotReachedInTimeIsGivenUp) {
    Make({{{0, 0, 0}, 2, {1, 0, 0, 1}, 1.0f, true}});
    playground->ScriptedSteer = true;
    playground->Waypoints = {{0, 100}, {100, 0}};
    playground->WaypointTimeout = 0.5f;
    FrameAndRelease(10);  // 0.33 s
    EXPECT_EQ(playground->CurrentWaypoint(), 0);
    FrameAndRelease(10);
    EXPECT_EQ(playground->CurrentWaypoint(), 1);
    FrameAndRelease(2);
    EXPECT_TRUE(Held(Key::D));
    EXPECT_FALSE(Held(Key::W));
}

}  // namespace
}  // namespace vesk::test
