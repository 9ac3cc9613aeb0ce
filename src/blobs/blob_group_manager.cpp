/*
 * Rebuilds the grouping from the flat blob list every frame and lets the fixed steps run on the
 * result. FramePass sets the order: dead blobs leave first, last frame's simulation groups go back
 * to the pool, BuildGroups joins neighbours, MakeSimulationGroups turns the sets into simulation
 * groups and sphere containers, and only then are the pooled elements and sets released.
 * ChooseControlledGroup comes last because it compares the finished simulation groups. The next
 * FramePass releases those groups, so no pointer to one may be kept across frames.
 */
#include "blobs/blob_group_manager.h"

#include <algorithm>
#include <limits>

#include "blobs/blob_container.h"
#include "blobs/blob_controller.h"
#include "blobs/blob_material_script.h"
#include "blobs/blob_script.h"
#include "blobs/blob_simulation_group.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/draw_helper.h"
#include "core/object_pool_group.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"

namespace vesk {

void BlobGroupManager::BlobGroup::OnAllocated() {
    Elements = ObjectPoolGroup::Allocate<PooledList<BlobGroupElement*>>();
}

void BlobGroupManager::BlobGroup::OnReleased() {
    if (Elements) ObjectPoolGroup::Release(Elements);
    Elements = nullptr;
}

// The two must differ, or the loop would append to the list it is walking. Moving the smaller side
// keeps relabelling cheap: with 3 and 5 elements, 3 are moved and get a new Group.
void BlobGroupManager::BlobGroup::Merge(BlobGroup* group1, BlobGroup* group2) {
    BlobGroup* into = group1;
    BlobGroup* from = group2;
    if (group1->Elements->Count() < group2->Elements->Count()) std::swap(into, from);
    for (BlobGroupElement* e : *from->Elements) {
        into->Elements->Add(e);
        e->Group = into;
    }
    from->Elements->Clear();
}

// Settings are copied; the blobs, groups and grid belong to one manager.
BlobGroupManager::BlobGroupManager(const BlobGroupManager& other)
    : Component(other),
      InternalVelocityDampingPercent(other.InternalVelocityDampingPercent),
      AvgVelocityDampingPercent(other.AvgVelocityDampingPercent),
      ExtraVelocityDampingPercent(other.ExtraVelocityDampingPercent),
      EscapeVelocityDampingPercent(other.EscapeVelocityDampingPercent),
      SpeedCap(other.SpeedCap),
      FillRateThreshold(other.FillRateThreshold),
      DrawGrid(other.DrawGrid),
      MixColors(other.MixColors),
      PhysicsParams(other.PhysicsParams),
      MultiBlobRenderer(other.MultiBlobRenderer),
      BlobMaterial(other.BlobMaterial),
      BlobController(other.BlobController),
      GridCell(other.GridCell),
      DetermineControlledGroup(other.DetermineControlledGroup) {}

BlobGroupManager::~BlobGroupManager() = default;

void BlobGroupManager::OnStart() {
    // MakeSimulationGroups sends nothing to the renderer until the material has the property group
    // that this creates.
    if (BlobMaterial && MultiBlobRenderer) BlobMaterial->RegisterToRenderer(*MultiBlobRenderer);
    _grid = std::make_unique<Grid2d>(GridCell);
    _blobList.reserve(64);
    _removed.reserve(64);
    _blobs.reserve(64);
    _blobGroups.reserve(64);
    _blobSimulationGroups.reserve(64);
}

void BlobGroupManager::OnDestroy() {
    ReleaseSimulationGroups();
    if (_grid) _grid->Destroy();
}

void BlobGroupManager::AddBlob(BlobScript* blobObject) {
    _blobList.push_back(blobObject);
    blobObject->SetOriginalParams(PhysicsParams.Clone());
}

void BlobGroupManager::RemoveBlob(BlobScript* blobObject) {
    auto it = std::find(_blobList.begin(), _blobList.end(), blobObject);
    if (it != _blobList.end()) _blobList.erase(it);
}

void BlobGroupManager::Clear() {
    _blobs.clear();
    _blobList.clear();
}

void BlobGroupManager::UpdateGroups() {
    for (BlobSimulationGroup* g : _blobSimulationGroups) g->Update();
}

void BlobGroupManager::ReleaseSimulationGroups() {
    for (BlobSimulationGroup* g : _blobSimulationGroups) ObjectPoolGroup::Release(g);
    _blobSimulationGroups.clear();
    _controlledGroup = nullptr;
}

void BlobGroupManager::FramePass() {
    if (!_grid) _grid = std::make_unique<Grid2d>(GridCell);
    _grid->Init();
    _blobs.clear();
    _blobGroups.clear();

    // Collected first, since RemoveBlob erases from _blobList and would upset a loop over it.
    _removed.clear();
    for (BlobScript* b : _blobList)
        if (b->Removed || b->ToBeDestroyed) _removed.push_back(b);
    for (BlobScript* b : _removed) {
        RemoveBlob(b);
        b->GetEntity().Destroy();
    }

    // Groups of this frame replace last frame's; the controlled group is chosen anew below, and
    // none is kept pointing into the released ones.
    ReleaseSimulationGroups();

    BuildGroups();

    // Controlled living blobs that are switched off join no group, yet they set the number a group
    // has to beat: with 3 of them, a group with 3 controlled blobs is passed over and one with 4
    // can win.
    int best = 0;
    for (BlobScript* b : _blobList)
        if (b->IsControlled && !b->Destroyed && !b->GetEntity().ActiveSelf()) ++best;

    MakeSimulationGroups();

    // The simulation groups refer to the blobs themselves, so the elements and sets can go. Sets
    // emptied by Merge are still in _blobGroups and are returned here too.
    for (BlobGroup* g : _blobGroups) ObjectPoolGroup::Release(g);
    for (BlobGroupElement* e : _blobs) ObjectPoolGroup::Release(e);
    _blobGroups.clear();
    _blobs.clear();

    ChooseControlledGroup(best);
}

void BlobGroupManager::BuildGroups() {
    for (BlobScript* b : _blobList) {
        if (!b->GetEntity().ActiveInHierarchy()) continue;
        auto* element = ObjectPoolGroup::Allocate<BlobGroupElement>();
        auto* group = ObjectPoolGroup::Allocate<BlobGroup>();
        element->Blob = b;
        _blobGroups.push_back(group);
        element->Group = group;
        group->Elements->Add(element);
        _blobs.push_back(element);
    }
    for (BlobGroupElement* e : _blobs) {
        const glm::vec3 p = e->Blob->GetTransform().Position();
        _grid->Add({p.x, p.z}, e);
    }
    _grid->Update();

    // The groups are the connected components of "lies within the other's bond distance" among
    // active blobs of the same destroyed state.
    for (BlobGroupElement* e : _blobs) {
        BlobScript& blob = *e->Blob;
        const glm::vec3 p = blob.GetTransform().Position();
        if (blob.IsControlled) DrawHelper::DrawPointAsBox(p, 1, {1, 0, 0, 1});
        // Each blob searches with its own distance, and one hit is enough: at 3 apart with
        // distances 4 and 2, only the first finds the second, and they join. Links chain, so two
        // blobs out of each other's reach can share a group through one between them.
        PooledList<void*>* near = _grid->GetElementsInRadius({p.x, p.z}, blob.Params.BondFormingDistance);
        for (void* obj : *near) {
            auto* o = static_cast<BlobGroupElement*>(obj);
            // Keeping destroyed and living blobs apart lets ChooseControlledGroup judge a group by
            // its first blob. The last test also keeps Merge from getting one group twice.
            if (o->Blob->Destroyed == blob.Destroyed && o->Blob->GetEntity().ActiveInHierarchy() &&
                blob.GetEntity().ActiveInHierarchy() && o->Group != e->Group)
                BlobGroup::Merge(e->Group, o->Group);
        }
        ObjectPoolGroup::Release(near);
    }
    if (DrawGrid) _grid->DebugDraw();
    _grid->Destroy();
}

void BlobGroupManager::MakeSimulationGroups() {
    const int destroyedLayer = Layers::Current().NameToLayer("DestroyedBlob");
    for (BlobGroup* group : _blobGroups) {
        PooledList<BlobGroupElement*>& elements = *group->Elements;
        if (elements.Count() == 0) continue;
        auto* sim = ObjectPoolGroup::Allocate<BlobSimulationGroup>();
        sim->Init(PhysicsParams.SpringConstant, PhysicsParams.SpringRestLength,
                  PhysicsParams.MaxSpringForceDistance, PhysicsParams.MovementForceMult,
                  PhysicsParams.RotationalMovementForceMult, MixColors,
                  PhysicsParams.DifferentColorForceMult);
        sim->Manager = this;
        // The lowest time decides for the whole group: times of 0.4 and 3 give 0.4, so the layer
        // stays as it is.
        float minDestroyedTime = std::numeric_limits<float>::max();
        for (BlobGroupElement* e : elements) {
            BlobScript* b = e->Blob;
            // A blob left out here can still be drawn below, and a simulation group may end up
            // with no blobs.
            if (!b->DoNotApplyPhysics && b->Body()) sim->AddBlob(b->Body(), b);
            minDestroyedTime = std::min(minDestroyedTime, b->DestroyedTime);
        }
        // Long-destroyed groups stop colliding with the living.
        if (minDestroyedTime > 1 && destroyedLayer >= 0)
            for (BlobGroupElement* e : elements) e->Blob->GetEntity().SetLayer(destroyedLayer);
        _blobSimulationGroups.push_back(sim);

        // The simulation group is already listed, so a missing renderer or material stops only the
        // drawing.
        if (!MultiBlobRenderer || !BlobMaterial || !BlobMaterial->PropertyGroup()) continue;
        auto* container = ObjectPoolGroup::Allocate<BlobContainer>();
        const bool enforce = BlobMaterial->ColorAction == BlobMaterialColorAction::EnforceDefaultColor;
        for (BlobGroupElement* e : elements) {
            const BlobScript& b = *e->Blob;
            const glm::vec3 center =
                b.Body() ? b.Body()->GetTransform().Position() : b.GetTransform().Position();
            container->Spheres()->Add(
                Sphere(center, b.VisualRadius(), enforce ? BlobMaterial->DefaultColor : b.Color));
        }
        MultiBlobRenderer->AddBlobGroupToVisualize(container, BlobMaterial->PropertyGroup());
    }
}

void BlobGroupManager::ChooseControlledGroup(int best) {
    BlobSimulationGroup* chosen = nullptr;
    // A group needs strictly more controlled blobs than the best so far, so the earlier one wins a
    // tie: counts of 2, 5 and 5 give the second.
    for (BlobSimulationGroup* g : _blobSimulationGroups) {
        if (g->BlobScripts().Count() == 0 || g->BlobScripts()[0]->Destroyed) continue;
        if (g->ControlledBlobCount > best) {
            best = g->ControlledBlobCount;
            chosen = g;
        }
    }
    // Without this setting the flags stay as they are and ControlledGroup() stays null, as the
    // release in FramePass left it.
    if (!DetermineControlledGroup) return;
    for (BlobSimulationGroup* g : _blobSimulationGroups) {
        // Control spreads through the chosen group and leaves the others: a blob that joined it
        // becomes controlled, a part that split off no longer is. The counts are redone because
        // StepPass reads them.
        for (BlobScript* b : g->BlobScripts()) b->IsControlled = g == chosen;
        g->RecalculateControlledElementCount();
    }
    if (chosen && chosen->BlobScripts()[0]->IsControlled) {
        if (BlobController) BlobController->SetBlobGroupToControl(chosen);
        _controlledGroup = chosen;
    } else if (!chosen) {
        if (BlobController) BlobController->SetBlobGroupToControl(nullptr);
        _controlledGroup = nullptr;
    }
}

void BlobGroupManager::StepPass() {
    for (BlobSimulationGroup* g : _blobSimulationGroups) {
        // Copied before each step because the groups are taken anew each frame; a changed setting
        // thus reaches them at the next fixed step.
        g->AvgVelocityDampingPercent = AvgVelocityDampingPercent;
        g->EscapeVelocityDampingPercent = EscapeVelocityDampingPercent;
        g->ExtraVelocityDampingPercent = ExtraVelocityDampingPercent;
        g->InternalVelocityDampingPercent = InternalVelocityDampingPercent;
        g->SpeedCap = SpeedCap;
        g->FixedStep();
        if (g->ControlledBlobCount > 0) _simulationGroupUpdateCompleted.Invoke(g->BlobScripts(), g->Center());
    }
    // Runs once after the groups, over the whole list, so blobs in no group are included.
    _blobProcessor.FixedStep(_blobList);
}

}  // namespace vesk
