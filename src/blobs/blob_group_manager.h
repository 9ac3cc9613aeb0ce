#pragma once
// Owns every blob. Each frame it throws the previous groups away, removes dead blobs, joins blobs
// that lie within bond distance of each other (grid search on the ground plane) into connected
// groups, makes one simulation group per group for the coming fixed steps, hands each group to the
// multi-blob renderer as a sphere container and chooses the group the player steers. Each fixed
// step it steps every group and then the per-blob effects and burning.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "blobs/blob_physics_params.h"
#include "blobs/blob_processor.h"
#include "blobs/grid2d.h"
#include "core/pool_object.h"
#include "core/pooled_list.h"
#include "platform/base/callback_list.h"
#include "platform/scene/component.h"

namespace vesk {

class BlobScript;
class BlobController;
class BlobMaterialScript;
class BlobSimulationGroup;
class IBlobSimulationGroup;
class IMultiBlobRenderer;

class BlobGroupManager final : public Component {
    VESK_COMPONENT(BlobGroupManager)
public:
    class BlobGroup;

    /// One blob's membership in this frame's grouping.
    class BlobGroupElement final : public IPoolObject {
    public:
        BlobScript* Blob = nullptr;
        BlobGroup* Group = nullptr;
        void OnAllocated() override {}
        void OnReleased() override {}
        int Index() const override { return _index; }
        void SetIndex(int index) override { _index = index; }

    private:
        int _index = -1;
    };

    /// A connected set of blobs of this frame.
    class BlobGroup final : public IPoolObject {
    public:
        PooledList<BlobGroupElement*>* Elements = nullptr;
        /// The group with fewer elements moves into the other (group2 into group1 on a tie); the
        /// emptied group stays in the frame's list.
        static void Merge(BlobGroup* group1, BlobGroup* group2);
        void OnAllocated() override;
        void OnReleased() override;
        int Index() const override { return _index; }
        void SetIndex(int index) override { _index = index; }

    private:
        int _index = -1;
    };

    BlobGroupManager() = default;
    BlobGroupManager(const BlobGroupManager& other);
    ~BlobGroupManager() override;

    // Settings.
    float InternalVelocityDampingPercent = 10;
    float AvgVelocityDampingPercent = 10;
    float ExtraVelocityDampingPercent = 10;
    float EscapeVelocityDampingPercent = 10;
    float SpeedCap = 10;
    /// Fill rate above which a group absorbs its innermost blob.
    float FillRateThreshold = 1;
    bool DrawGrid = false;
    bool MixColors = false;
    BlobPhysicsParams PhysicsParams;
    IMultiBlobRenderer* MultiBlobRenderer = nullptr;
    BlobMaterialScript* BlobMaterial = nullptr;
    vesk::BlobController* BlobController = nullptr;
    float GridCell = 1;
    bool DetermineControlledGroup = true;

    /// Heard after each controlled group's step: its blobs and its centre.
    CallbackList<const SimplePooledList<BlobScript*>&, glm::vec3>& SimulationGroupUpdateCompleted() {
        return _simulationGroupUpdateCompleted;
    }

    /// The group chosen this frame, or null.
    IBlobSimulationGroup* ControlledGroup() const { return _controlledGroup; }
    const std::vector<BlobScript*>& BlobScripts() const { return _blobList; }
    const std::vector<BlobSimulationGroup*>& SimulationGroups() const { return _blobSimulationGroups; }

    /// Adds a blob, starting from a copy of PhysicsParams.
    void AddBlob(BlobScript* blobObject);
    void RemoveBlob(BlobScript* blobObject);
    void Clear();
    /// Steering := zero on every group.
    void UpdateGroups();

    /// The frame pass (what OnUpdate runs).
    void FramePass();
    /// The fixed-step pass (what OnFixedUpdate runs).
    void StepPass();

    void OnStart() override;
    void OnUpdate() override { FramePass(); }
    void OnFixedUpdate() override { StepPass(); }
    void OnDestroy() override;

private:
    void ReleaseSimulationGroups();
    void BuildGroups();
    void MakeSimulationGroups();
    void ChooseControlledGroup(int best);

    std::unique_ptr<Grid2d> _grid;
    BlobProcessor _blobProcessor;
    std::vector<BlobScript*> _blobList;
    std::vector<BlobScript*> _removed;
    std::vector<BlobGroupElement*> _blobs;
    std::vector<BlobGroup*> _blobGroups;
    std::vector<BlobSimulationGroup*> _blobSimulationGroups;
    IBlobSimulationGroup* _controlledGroup = nullptr;
    CallbackList<const SimplePooledList<BlobScript*>&, glm::vec3> _simulationGroupUpdateCompleted;
};

}  // namespace vesk
