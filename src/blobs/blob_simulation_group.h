#pragma once
// The soft-body step of one blob group: bonds pull blobs towards a rest distance, weakly linked
// blobs pull harder, blobs drifting away from the centre are damped, a crowded group absorbs its
// innermost blob, and the group rolls in the steering direction with damped and capped velocities.
// Taken from ObjectPoolGroup by the group manager for one frame.
#include <glm/vec3.hpp>

#include "blobs/i_blob_simulation_group.h"
#include "core/pool_object.h"

namespace vesk {

class BlobGroupManager;

class BlobSimulationGroup final : public IBlobSimulationGroup, public IPoolObject {
public:
    BlobSimulationGroup() = default;
    BlobSimulationGroup(const BlobSimulationGroup&) = delete;
    BlobSimulationGroup& operator=(const BlobSimulationGroup&) = delete;

    // Copied from the manager before every step.
    float AvgVelocityDampingPercent = 10;
    float EscapeVelocityDampingPercent = 10;
    float ExtraVelocityDampingPercent = 10;
    float InternalVelocityDampingPercent = 10;
    float SpeedCap = 10;
    /// The owner, read for its FillRateThreshold (1 without one).
    BlobGroupManager* Manager = nullptr;
    int ControlledBlobCount = 0;

    /// The first three values are accepted and ignored: every blob's own Params supply them.
    void Init(float springConstant, float springRestLength, float bondFormingDistance,
              float movementForceMult, float rotationalMovementForceMult, bool mixColors,
              float differentColorForceMult);

    glm::vec3 MovementForceDir() const override { return _movementForceDir; }
    void SetMovementForceDir(const glm::vec3& dir) override { _movementForceDir = dir; }
    const SimplePooledList<Rigidbody*>& RigidBodies() const override { return _rbs; }
    const SimplePooledList<BlobScript*>& BlobScripts() const override { return _blobScripts; }
    void AddBlob(Rigidbody* rigidBody, BlobScript* blobScript) override;
    void RecalculateControlledElementCount();
    /// Empties the rigid-body list and the controlled count.
    void ClearBlobs() override;
    /// Steering := zero.
    void Update() override { _movementForceDir = glm::vec3(0.0f); }
    void FixedStep() override;
    /// Mean rigid-body position, updated each step.
    glm::vec3 Center() const { return _rbCenter; }

    /// The factor a velocity component keeps per step: clamp(1 - p / 100, 0, 1).
    static float PercentToNormalizedDamping(float percent);

    void OnAllocated() override { Reset(); }
    void OnReleased() override { Reset(); }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    void Reset();
    void PairForces();
    void Absorb(float avg);
    void SteerAndShape(int groundCount);

    SimplePooledList<BlobScript*> _blobScripts;
    SimplePooledList<Rigidbody*> _rbs;
    float _differentColorForceMult = 0.5f;
    bool _mixColors = false;
    float _movementForceMult = 10;
    float _rotationalMovementForceMult = 10;
    glm::vec3 _rbCenter{0.0f};
    glm::vec3 _movementForceDir{0.0f};
    int _index = -1;
};

}  // namespace vesk
