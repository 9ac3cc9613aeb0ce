// The closed-form sphere test of queries against Bullet's general collision algorithm, which
// queries used before: over many random placements of every shape kind the two must agree
// wherever the answer is not within rounding of the boundary.
#include <memory>
#include <string>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_overlap.h"

namespace vesk::test {
namespace {

using physics_detail::kSphereTouchTolerance;
using physics_detail::SphereTouchesConvex;

/// The closest distance Bullet's general algorithm reports between two objects, when it reports
/// one within `reach`.
struct Closest final : btCollisionWorld::ContactResultCallback {
    bool Found = false;
    btScalar Distance = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (!Found || cp.getDistance() < Distance) Distance = cp.getDistance();
        Found = true;
        return 0;
    }
};

class SphereOverlapTest : public ::testing::Test {
protected:
    SphereOverlapTest() {
        PhysicsWorld::PrepareBullet();
        _config = std::make_unique<btDefaultCollisionConfiguration>();
        _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
        _broadphase = std::make_unique<btDbvtBroadphase>();
        _world = std::make_unique<btCollisionWorld>(_dispatcher.get(), _broadphase.get(), _config.get());
    }

    /// How Bullet's general algorithm sees the pair: -1 apart, 1 touching, 0 too close to call.
    int GeneralVerdict(const btVector3& centre, btScalar radius, btCollisionShape& shape,
                       const btTransform& pose) {
        btSphereShape sphere(radius);
        btCollisionObject query, other;
        query.setCollisionShape(&sphere);
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        other.setCollisionShape(&shape);
        other.setWorldTransform(pose);
        Closest closest;
        closest.m_closestDistanceThreshold = btScalar(0.05);
        _world->contactPairTest(&query, &other, closest);
        if (!closest.Found) return -1;
        constexpr btScalar kBand = btScalar(2e-3);
        if (closest.Distance > kSphereTouchTolerance - kBand &&
            closest.Distance < kSphereTouchTolerance + kBand)
            return 0;
        return closest.Distance <= kSphereTouchTolerance ? 1 : -1;
    }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btCollisionWorld> _world;
};

TEST_F(SphereOverlapTest, AgreesWithTheGeneralAlgorithmForEveryShapeKind) {
    struct Kind {
        const char* name;
        std::unique_ptr<btCollisionShape> shape;
    };
    Kind kinds[] = {
        {"sphere", std::make_unique<btSphereShape>(0.5f)},
        {"box", std::make_unique<btBoxShape>(btVector3(1.0f, 0.25f, 2.0f))},
        {"thin box", std::make_unique<btBoxShape>(btVector3(0.1f, 0.02f, 3.0f))},  // margin below the default
        {"ground box", std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f))},
        {"capsule y", std::make_unique<btCapsuleShape>(0.3f, 1.2f)},
        {"capsule x", std::make_unique<btCapsuleShapeX>(0.25f, 2.0f)},
        {"capsule z", std::make_unique<btCapsuleShapeZ>(0.5f, 0.0f)},
    };
    Random rng(7);
    for (Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        btVector3 lo, hi;
        k.shape->getAabb(btTransform::getIdentity(), lo, hi);
        int touching = 0, apart = 0;
        for (int i = 0; i < 600; ++i) {
            const btQuaternion rotation(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f),
                                        rng.Range(-1.0f, 1.0f), rng.Range(0.1f, 1.0f));
            const btVector3 origin(rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f));
            const btTransform pose(rotation.normalized(), origin);
            const btScalar radius = rng.Range(0.01f, 3.0f);
            // Centres spread over the shape's box grown by the radius, where the answer changes.
            btVector3 local;
            for (int a = 0; a < 3; ++a) local[a] = rng.Range(lo[a] - radius * 1.2f, hi[a] + radius * 1.2f);
            const btVector3 centre = pose * local;
            const int general = GeneralVerdict(centre, radius, *k.shape, pose);
            if (general == 0) continue;
            const bool touches = SphereTouchesConvex(centre, radius, *k.shape, pose);
            EXPECT_EQ(touches, general > 0) << "case " << i;
            ++(touches ? touching : apart);
        }
        // Both answers are well represented, so the agreement means something.
        EXPECT_GT(touching, 60);
        EXPECT_GT(apart, 60);
    }
}

TEST_F(SphereOverlapTest, TouchingIsInclusiveAndOtherShapesNeverTouch) {
    btSphereShape ball(0.5f);
    const btTransform at(btQuaternion::getIdentity(), btVector3(2, 0, 0));
    EXPECT_TRUE(SphereTouchesConvex(btVector3(0, 0, 0), 1.5f, ball, at));  // exactly touching
    EXPECT_FALSE(SphereTouchesConvex(btVector3(0, 0, 0), 1.49f, ball, at));
    EXPECT_TRUE(SphereTouchesConvex(btVector3(2, 0, 0), 0.01f, ball, at));  // inside
    btBoxShape box(btVector3(1, 1, 1));
    EXPECT_TRUE(SphereTouchesConvex(btVector3(2, 0, 0), 0.01f, box, at));  // centre inside the box
    btEmptyShape empty;
    btCompoundShape compound;
    EXPECT_FALSE(SphereTouchesConvex(btVector3(2, 0, 0), 5.0f, empty, at));
    EXPECT_FALSE(SphereTouchesConvex(btVector3(2, 0, 0), 5.0f, compound, at));
}

}  // namespace
}  // namespace vesk::test
