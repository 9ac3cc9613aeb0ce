#pragma once
// The tuning of one blob's bonds and of its group's movement, copied by value.

namespace vesk {

struct BlobPhysicsParams {
    float SpringConstant = 10;
    float SpringRestLength = 2;
    /// Largest distance at which two blobs bond; also the radius in which the group manager joins
    /// blobs into one group.
    float BondFormingDistance = 4;
    /// Kept in step with the radius; no force rule reads it.
    float MaxSpringForceDistance = 4;
    float MovementForceMult = 10;
    float RotationalMovementForceMult = 10;
    /// Attraction factor between blobs of completely different colours.
    float DifferentColorForceMult = 0.5f;

    BlobPhysicsParams Clone() const { return *this; }
};

}  // namespace vesk
