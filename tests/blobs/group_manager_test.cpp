// Regrouping every frame, the controlled group, removal, the hand-off to the renderer, the
// per-blob processor, the controller's steering and the grouping of containers by material.
#include <vector>

#include <gtest/gtest.h>

#include "blob_fixture.h"
#include "blobs/blob_controller.h"
#include "blobs/blob_group_manager.h"
#include "blobs/blob_grouper.h"
#include "blobs/blob_material_script.h"
#include "blobs/blob_processor.h"
#include "blobs/blob_simulation_group.h"
#include "blobs/force_effect.h"
#include "platform/base/alloc_counter.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace vesk::test {
namespace {

// Sets up a manager, its material and its controller on one entity, in front of the fake renderer.
// Blobs made with Add are known to the manager; those from MakeBlob alone are not.
class GroupManagerTest : public BlobScene {
protected:
    void SetUp() override {
        Entity& e = S().CreateEntity("blobs");
        material = &e.AddComponent<BlobMaterialScript>();
        controller = &e.AddComponent<BlobController>();
        manager = &e.AddComponent<BlobGroupManager>();
        manager->MultiBlobRenderer = &renderer;
        manager->BlobMaterial = material;
        manager->BlobController = controller;
    }
    BlobScript& Add(const glm::vec3& p, glm::vec4 color = {1, 0, 0, 1}) {
        BlobScript& b = MakeBlob(p, color);
        manager->AddBlob(&b);
        return b;
    }
    /// The sizes of the groups made in the last frame, in order.
    std::vector<int> GroupSizes() const {
        std::vector<int> out;
        // The manager's groups are remade each frame, so the sizes are copied out instead of
        // keeping the pointers.
        for (const BlobSimulationGroup* g : manager->SimulationGroups())
            out.push_back(g->BlobScripts().Count());
        return out;
    }

    FakeBlobRenderer renderer;
    BlobMaterialScript* material = nullptr;
    BlobController* controller = nullptr;
    BlobGroupManager* manager = nullptr;
};

// Links pass from blob to blob: the first three form one chain with steps of 3. The blob at 20 is
// too far from the chain, and the burnt one is only 2 from it but differs in Destroyed, so both
// stay alone.
TEST_F(GroupManagerTest, GroupsAreTheConnectedBlobsOfTheSameDestroyedState) {
    Add({0, 0, 0});
    Add({3, 0, 0});
    Add({6, 0, 0});  // 6 from the first, but linked through the second
    Add({20, 0, 0});
    BlobScript& burnt = Add({22, 0, 0});
    burnt.Destroyed = true;
    Frame();
    EXPECT_EQ(GroupSizes(), (std::vector<int>{3, 1, 1}));
    // Every group reaches the renderer once, with one sphere per blob at its visual radius.
    ASSERT_EQ(renderer.groups.size(), 3u);
    EXPECT_EQ(renderer.groups[0].first->Spheres()->Count(), 3);
    EXPECT_EQ(renderer.groups[0].second, material->PropertyGroup());
    EXPECT_FLOAT_EQ((*renderer.groups[0].first->Spheres())[1].Center.x, 3.0f);

    // Inactive blobs are not grouped; the groups are made anew each frame.
    manager->BlobScripts()[1]->GetEntity().SetActive(false);
    // Empties the record of the first frame, so those containers return to the pool before the
    // next groups arrive.
    renderer.ReleaseAll();
    Frame();
    // Without the middle blob, the ones at 0 and 6 have no link left, so the chain of three
    // becomes two single groups beside the other two.
    EXPECT_EQ(GroupSizes(), (std::vector<int>{1, 1, 1, 1}));
}

// The left group comes first but has only two controlled blobs against three on the right. The
// larger count wins, and the losing group's blobs have their flag cleared.
TEST_F(GroupManagerTest, TheGroupWithMostControlledBlobsIsControlledAndTheRestFree) {
    BlobScript* left[3] = {&Add({0, 0, 0}), &Add({2, 0, 0}), &Add({4, 0, 0})};
    BlobScript* right[3] = {&Add({30, 0, 0}), &Add({32, 0, 0}), &Add({34, 0, 0})};
    left[0]->IsControlled = left[1]->IsControlled = true;
    right[0]->IsControlled = right[1]->IsControlled = right[2]->IsControlled = true;
    Frame();
    ASSERT_NE(manager->ControlledGroup(), nullptr);
    EXPECT_EQ(manager->ControlledGroup()->BlobScripts()[0], right[0]);
    EXPECT_EQ(controller->ControlledGroup(), manager->ControlledGroup());
    for (BlobScript* b : left) EXPECT_FALSE(b->IsControlled);
    for (BlobScript* b : right) EXPECT_TRUE(b->IsControlled);
    // The controlled group absorbs a free blob it touches.
    BlobScript& joiner = Add({36, 0, 0});
    // The new blob is 2 from the one at 34, close enough to link. Two frames are allowed for it to
    // be grouped and to take over the flag.
    Frame();
    Frame();
    EXPECT_TRUE(joiner.IsControlled);

    // With no flagged blob left there is no group to choose, and the null must reach the
    // controller too, or it would hold on to a group that has gone back to its pool.
    for (BlobScript* b : manager->BlobScripts()) b->IsControlled = false;
    Frame();
    EXPECT_EQ(manager->ControlledGroup(), nullptr);
    EXPECT_EQ(controller->ControlledGroup(), nullptr);
    renderer.ReleaseAll();
}

TEST_F(GroupManagerTest, WithoutChoosingTheManagerKeepsNoGroupOfAnEarlierFrame) {
    BlobScript& a = Add({0, 0, 0});
    Add({2, 0, 0});
    // One flagged blob makes sure a controlled group exists first; otherwise the null check at the
    // end would prove nothing.
    a.IsControlled = true;
    Frame();
    ASSERT_NE(manager->ControlledGroup(), nullptr);
    // Last frame's groups went back to their pool; the manager must not point into them.
    manager->DetermineControlledGroup = false;
    renderer.ReleaseAll();
    Frame();
    EXPECT_EQ(manager->ControlledGroup(), nullptr);
    renderer.ReleaseAll();
}

// Two separate flags lead to the same end: the blob leaves the manager's list and its entity
// leaves the scene. The blobs are 10 apart, so none is linked to another.
TEST_F(GroupManagerTest, RemovedAndAbsorbedBlobsLeaveOnTheNextFrame) {
    BlobScript& removed = Add({0, 0, 0});
    BlobScript& absorbed = Add({10, 0, 0});
    Add({20, 0, 0});
    removed.Removed = true;
    absorbed.ToBeDestroyed = true;
    Frame();
    EXPECT_EQ(manager->BlobScripts().size(), 1u);
    EXPECT_EQ(S().FindEntity("blob1"), nullptr);  // destroyed at the end of the frame
    EXPECT_EQ(S().FindEntity("blob2"), nullptr);
    renderer.ReleaseAll();
}

TEST_F(GroupManagerTest, EnforcedDefaultColourReplacesTheBlobColours) {
    material->ColorAction = BlobMaterialColorAction::EnforceDefaultColor;
    material->DefaultColor = {0, 0, 1, 1};
    Add({0, 0, 0}, {1, 0, 0, 1});
    Frame();
    ASSERT_EQ(renderer.groups.size(), 1u);
    // Only the colour handed to the renderer is checked here: the blob was made red and its sphere
    // arrives blue.
    EXPECT_EQ((*renderer.groups[0].first->Spheres())[0].Color, glm::vec4(0, 0, 1, 1));
    renderer.ReleaseAll();
}

TEST_F(GroupManagerTest, SteadyFramesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocations are not counted in this build";
    // Five rows of six: neighbours in a row are 2 apart and link, while rows are 8 apart and do
    // not. Blob 7, for example, sits at x = 2, z = 8.
    for (int i = 0; i < 30; ++i) Add({static_cast<float>(i % 6) * 2, 0, static_cast<float>(i / 6) * 8});
    manager->BlobScripts()[0]->IsControlled = true;
    // The first frames let pools and vectors grow to the size they need; only later growth would
    // count as a failure.
    for (int i = 0; i < 5; ++i) {
        Frame();
        renderer.ReleaseAll();
    }
    const auto before = AllocCounter::Count();
    for (int i = 0; i < 5; ++i) {
        // The passes are called directly, so the count covers the manager's work and the
        // renderer's list but not the rest of an engine frame.
        manager->FramePass();
        manager->StepPass();
        renderer.ReleaseAll();
    }
    EXPECT_EQ(AllocCounter::Count(), before);
}

// Needs no frame, as the processor is called by hand with its own time step.
TEST(BlobProcessorTest, BurningDarkensDecaysAndDestroys) {
    Engine engine;
    Entity& e = engine.ActiveScene().CreateEntity("b");
    BlobScript& b = e.AddComponent<BlobScript>();
    struct Case {
        float burn;
        bool destroyed;
    } cases[] = {{0.81f, true}, {0.8f, false}, {0.0f, false}};
    // The limit is strict: 0.81 destroys the blob and exactly 0.8 does not. In each case the burn
    // amount then loses 1%, and zero stays zero.
    for (const Case& c : cases) {
        b.Destroyed = false;
        b.SetColor({1, 1, 1, 1}, true);
        b.BurnAmount = c.burn;
        BlobProcessor::Process(b, 1.0f / 30);
        EXPECT_EQ(b.Destroyed, c.destroyed) << c.burn;
        EXPECT_FLOAT_EQ(b.BurnAmount, c.burn * 0.99f);
    }
    b.Destroyed = false;
    b.BurnAmount = 0.25f;
    BlobProcessor::Process(b, 1.0f / 30);
    // The colour uses the burn amount from before the decay: 0.25 * 2 = 0.5. The decayed 0.2475
    // would give 0.505, outside the tolerance. The original colour stays white, so darkening does
    // not build on an already darkened colour.
    EXPECT_NEAR(b.Color.r, 0.5f, 1e-5f);  // halfway to black at burn 0.25 (× 2)
    EXPECT_EQ(b.OriginalColor, glm::vec4(1));

    b.Destroyed = true;
    // The first step brings the time to 4.99 and the blob stays; the second brings it to 5.03 and
    // the blob is marked for removal, so the limit lies at about 5 seconds.
    b.DestroyedTime = 4.95f;
    BlobProcessor::Process(b, 0.04f);
    EXPECT_FALSE(b.Removed);
    BlobProcessor::Process(b, 0.04f);
    EXPECT_TRUE(b.Removed);
}

// An effect of 0.05 seconds survives a step of 0.04 with 0.01 left, and the next step ends it. The
// blob comes from MakeBlob because the force needs a body to act on, and no frame runs, so the
// pending force can still be read.
TEST_F(GroupManagerTest, EffectsPushUntilTheirTimeRunsOut) {
    BlobScript& b = MakeBlob({0, 0, 0});
    b.AddEffect(std::make_unique<ForceEffect>(glm::vec3(0, 0, 5), 0.05f));
    BlobProcessor::Process(b, 0.04f);
    EXPECT_EQ(b.ActiveEffects.size(), 1u);
    EXPECT_FLOAT_EQ(b.Body()->PendingForce().z, 5.0f);
    BlobProcessor::Process(b, 0.04f);
    EXPECT_TRUE(b.ActiveEffects.empty());
}

// Gives the controller a main camera behind and above the origin, looking towards positive z.
// Input is state shared between tests, so it is cleared before and after each one to keep held
// keys or touches from leaking.
class ControllerTest : public BlobScene {
protected:
    void SetUp() override {
        Entity& cam = S().CreateEntity("camera");
        cam.GetTransform().SetPosition({0, 20, -20});
        cam.GetTransform().LookAt({0, 0, 0});
        cam.AddComponent<Camera>().IsMain = true;
        controller = &S().CreateEntity("controller").AddComponent<BlobController>();
        Screen::SetSize(1000, 600);
        Input::Current().Clear();
    }
    void TearDown() override { Input::Current().Clear(); }
    BlobController* controller = nullptr;
};

TEST_F(ControllerTest, TheTouchStickAnchorTrailsThePointerByAtMostTheLimit) {
    Input& in = Input::Current();
    in.Push(InputEvent::PointerDown({100, 100}));
    Frame();
    in.Push(InputEvent::PointerMove({400, 100}));  // 300 px with a 200 px limit
    Frame();
    // The pointer ended 300 from where it went down. The anchor is dragged along until only 200
    // remain, so it moves from 100 to 400 - 200 = 200.
    EXPECT_FLOAT_EQ(controller->StickAnchor().x, 200.0f);
    EXPECT_NEAR(controller->MovementDir().x, 1.0f, 1e-5f);  // screen right is world right here
    in.Push(InputEvent::PointerMove({300, 100}));           // back towards the anchor: at once
    Frame();
    EXPECT_NEAR(controller->MovementDir().x, 1.0f, 1e-5f);
    // This is left of the dragged anchor at 200 but right of the first touch at 100, so the
    // reversed direction shows that the anchor really moved.
    in.Push(InputEvent::PointerMove({150, 100}));
    Frame();
    EXPECT_NEAR(controller->MovementDir().x, -1.0f, 1e-5f);
    in.Push(InputEvent::PointerUp({150, 100}));
    Frame();
    // Letting go gives exactly zero, not a fading direction.
    EXPECT_EQ(controller->MovementDir(), glm::vec3(0.0f));
}

// Turning the camera a quarter round shows that keys follow the view and not the world axes.
TEST_F(ControllerTest, KeysSteerRelativeToTheCameraAndTheCentreIsSmoothed) {
    Entity& camEntity = *S().FindEntity("camera");
    camEntity.GetTransform().SetPosition({20, 20, 0});
    camEntity.GetTransform().LookAt({0, 0, 0});  // looking along -x: W is world -x
    Input::Current().Push(InputEvent::KeyDown(Key::W));
    Frame();
    EXPECT_NEAR(controller->MovementDir().x, -1.0f, 1e-4f);
    EXPECT_NEAR(controller->MovementDir().z, 0.0f, 1e-4f);

    BlobScript& b = MakeBlob({0, 0, 0});
    BlobSimulationGroup group;
    // This group is a local and not lent from a pool, so OnAllocated is called by hand before a
    // blob is added.
    group.OnAllocated();
    group.AddBlob(b.Body(), &b);
    // One centre is recorded per call, at x = 0 to 39, without running frames. The history holds
    // 30, so the first ten drop out and the mean is (10 + 39) / 2 = 24.5.
    for (int i = 0; i < 40; ++i) {
        b.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        controller->SetBlobGroupToControl(&group);
    }
    EXPECT_EQ(controller->CenterHistoryCount(), 30);
    // The mean of the last 30 centres, 10..39.
    EXPECT_FLOAT_EQ(controller->GroupCenterObject()->GetTransform().Position().x, 24.5f);
    // Handing over the group also passes it the steering direction, here the one set by the held W
    // key.
    EXPECT_EQ(group.MovementForceDir(), controller->MovementDir());
}

// Containers wait in the grouper until the next frame and are then handed over as one group per
// material, each with a property group carrying that material's id.
TEST_F(GroupManagerTest, TheGrouperMergesContainersByMaterial) {
    BlobGrouper& grouper = S().CreateEntity("grouper").AddComponent<BlobGrouper>();
    grouper.Renderer = &renderer;
    // A first frame lets the new grouper start before containers are added; whatever it handed
    // over is then dropped.
    Frame();
    renderer.ReleaseAll();
    for (int i = 0; i < 3; ++i) {
        auto* c = ObjectPoolGroup::Allocate<BlobContainer>();
        c->Spheres()->Add(Sphere({static_cast<float>(i), 0, 0}, 1, glm::vec4(1)));
        // The containers for i = 0 and 1 share material 0 and the last one uses material 1, so
        // three containers become two pending groups, of two spheres and one.
        grouper.AddBlobContainerToGroup(c, MaterialId(i == 2 ? 1 : 0));
    }
    EXPECT_EQ(grouper.PendingGroupCount(), 2);
    Frame();
    ASSERT_EQ(renderer.groups.size(), 2u);
    EXPECT_EQ(renderer.groups[0].first->Spheres()->Count(), 2);
    EXPECT_EQ(renderer.groups[0].second->GetMaterialId(), MaterialId(0));
    EXPECT_EQ(renderer.groups[1].second->GetMaterialId(), MaterialId(1));
    // Handed-over groups must leave the pending list, or the next frame would send them a second
    // time.
    EXPECT_EQ(grouper.PendingGroupCount(), 0);
    renderer.ReleaseAll();
}

}  // namespace
}  // namespace vesk::test
