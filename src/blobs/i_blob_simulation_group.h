#pragma once
// A group of blobs that behaves like one soft body, stepped once per fixed physics step.
#include <glm/vec3.hpp>

#include "core/pooled_list.h"

namespace vesk {

class Rigidbody;
class BlobScript;

class IBlobSimulationGroup {
public:
    virtual ~IBlobSimulationGroup() = default;
    /// Steering direction; zero unless the group is controlled.
    virtual glm::vec3 MovementForceDir() const = 0;
    virtual void SetMovementForceDir(const glm::vec3& dir) = 0;
    virtual const SimplePooledList<Rigidbody*>& RigidBodies() const = 0;
    virtual const SimplePooledList<BlobScript*>& BlobScripts() const = 0;
    virtual void AddBlob(Rigidbody* rigidBody, BlobScript* blobScript) = 0;
    virtual void ClearBlobs() = 0;
    virtual void Update() = 0;
    virtual void FixedStep() = 0;
};

}  // namespace vesk
