/*
 * Tells in closed form whether a query sphere touches a sphere, box or capsule. For boxes and
 * capsules the centre is moved into the shape's frame, the nearest point of the shape's core is
 * found by clamping, and the remaining distance is compared with the summed radii or margins.
 * Poses are rigid, so distances in that frame equal world distances.
 */
#include "platform/physics/sphere_overlap.h"

#include <algorithm>

namespace vesk::physics_detail {
namespace {

/// The query point in the shape's frame.
btVector3 LocalPoint(const btVector3& centre, const btTransform& pose) {
    return pose.invXform(centre);
}

// reach must not be negative, since squaring would hide its sign.
bool WithinDistance(const btVector3& offset, btScalar reach) {
    return offset.length2() <= reach * reach;
}

}  // namespace

bool SphereTouchesConvex(const btVector3& centre, btScalar radius, const btCollisionShape& shape,
                         const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            // The same arithmetic as the sphere pair algorithm: touching up to the sum of the radii.
            const auto& s = static_cast<const btSphereShape&>(shape);
            const btScalar distance = (centre - pose.getOrigin()).length();
            return !(distance > radius + s.getRadius());
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& b = static_cast<const btBoxShape&>(shape);
            const btVector3& core = b.getHalfExtentsWithoutMargin();
            const btVector3 p = LocalPoint(centre, pose);
            btVector3 nearest;
            for (int i = 0; i < 3; ++i) {
                const btScalar h = std::max(core[i], btScalar(0));
                // A core half extent of 0.46 and p.x = 1.2 give 0.46 here, 0.74 away; with margin
                // 0.04 a query radius of 0.7 just touches. A centre inside the core is its own
                // nearest point.
                nearest[i] = std::clamp(p[i], -h, h);
            }
            return WithinDistance(p - nearest, radius + b.getMargin() + kSphereTouchTolerance);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const int up = c.getUpAxis();
            const btScalar half = std::max(c.getHalfHeight(), btScalar(0));
            btVector3 p = LocalPoint(centre, pose);
            // Takes off the part that lies along the segment: with half = 1, a coordinate of 1.4
            // leaves 0.4 and one of 0.8 leaves 0.
            p[up] -= std::clamp(p[up], -half, half);
            return WithinDistance(p, radius + c.getRadius() + kSphereTouchTolerance);
        }
        default:
            return false;
    }
}

}  // namespace vesk::physics_detail
