#pragma once
// Internal to the physics module: whether a sphere touches one of the shapes colliders are made of,
// worked out in closed form. Sphere queries test every broadphase candidate with it instead of
// running a general collision algorithm (which finds an algorithm, makes and frees a manifold and,
// for boxes and capsules, iterates towards the closest points).
//
// The shapes are those of Bullet's general algorithm: a box or a capsule is its core (a box, a
// segment) grown by the shape's margin, so the answers agree with it but for rounding.
#include <btBulletCollisionCommon.h>

namespace vesk::physics_detail {

/// Shapes closer than this to the query sphere count as touching it (rounding in the general
/// algorithm, which reports contacts up to a small positive distance).
constexpr btScalar kSphereTouchTolerance = btScalar(1e-4);

/// Whether the sphere (centre, radius) touches a sphere, box or capsule placed at pose. Other shape
/// types (empty, compound: test its children) never touch.
bool SphereTouchesConvex(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                         const btTransform& pose);

}  // namespace vesk::physics_detail
