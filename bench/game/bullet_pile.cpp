/*
 * Builds a Bullet world from the game's current enemies, hero, projectiles and drops, each as one
 * sphere, then runs it apart from the game. The constructor copies the bodies once; nothing flows
 * back into the game's entities. For each frame the caller runs Steer, which sets velocities and
 * moves the kinematic bodies, and then Step, which adds the crowd pass's pushes and advances
 * Bullet. The measuring methods read the state the last step left. The free function at the end
 * takes the same overlap measure from the game's own enemies.
 */
#include "bullet_pile.h"

#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "characters/enemy_ai_navigation.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/physics/bullet_setup.h"
#include "platform/physics/crowd_separation.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/projectile.h"

namespace vesk {
namespace {

btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

}  // namespace

// Member order matters: the world is built from the configuration, dispatcher, broadphase and
// solver declared above it, and is destroyed before them.
struct BulletPile::Impl {
    Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {}

    // One enemy's body with its steering state. Body points into `bodies`, which owns it.
    struct Crowd {
        btRigidBody* Body;
        AINavigation Navigation;
        float Speed;
        float Drag;
        float Radius;
        bool Crowd;  ///< on a crowd layer: kept apart by the crowd pass
    };
    struct Shot {
        btRigidBody* Body;
        glm::vec3 Origin, Dir;
        float Travelled;
    };

    btDefaultCollisionConfiguration config{Info()};
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Crowd> crowd;
    // Indexed like `crowd`, not like the crowd pass, so entries of bodies off the crowd layers
    // stay unused.
    std::vector<glm::vec3> pushes;  ///< the crowd pass's velocity of each crowd body this step
    physics_detail::CrowdSeparation separation;
    mutable physics_detail::CrowdSeparation overlap;  ///< for measuring only
    std::vector<Shot> shots;
    btRigidBody* hero = nullptr;
    float heroRadius = 0;

    static btDefaultCollisionConstructionInfo Info() {
        // The pools the game's world has, so that neither side allocates as pairs come and go.
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::DefaultCapacity().Pairs;
        info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::DefaultCapacity().Pairs;
        return info;
    }

    // Makes a sphere body at the collider's place and adds it to the world. The radius follows the
    // largest axis of the scale: radius 0.5 at scale (1, 2, 1) gives 1.0. Zero mass without
    // `kinematic` makes a static body. The returned pointer stays owned by `bodies`.
    btRigidBody* Add(const SphereCollider& c, float mass, bool kinematic, bool trigger, const Rigidbody* rb) {
        const Transform& t = c.GetTransform();
        const glm::vec3 s = glm::abs(t.LossyScale());
        shapes.push_back(std::make_unique<btSphereShape>(c.Radius() * std::max(s.x, std::max(s.y, s.z))));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* b = bodies.back().get();
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(t.Position())));
        // setWorldTransform leaves the interpolation transform as it was, so it is set here to
        // start at the same place.
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->setFriction(physics_detail::kObjectFriction);
        int flags = b->getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (mass == 0 && !kinematic) flags |= btCollisionObject::CF_STATIC_OBJECT;
        b->setCollisionFlags(flags);
        // Of the game's constraints only the Y position lock is carried over; rotation is locked
        // for every body with mass, whatever its constraints say.
        if (rb && mass > 0) {
            const RigidbodyConstraints k = rb->Constraints();
            const bool lockY =
                (static_cast<int>(k) & static_cast<int>(RigidbodyConstraints::LockPositionY)) != 0;
            b->setLinearFactor(btVector3(1, lockY ? 0.0f : 1.0f, 1));
            b->setAngularFactor(btVector3(0, 0, 0));
            b->setLinearVelocity(ToBt(rb->Velocity()));
        }
        // Bodies never fall asleep, so a body at rest still takes part in every step.
        b->forceActivationState(DISABLE_DEACTIVATION);
        const int layer = c.GetEntity().Layer();
        // Each layer is one bit of the filter group: layer 3 gives group 8.
        world.addRigidBody(b, static_cast<int>(1u << static_cast<unsigned>(layer)),
                           static_cast<int>(physics_detail::BulletMask(layer)));
        return b;
    }

    // Null when the entity and its children have no sphere collider; callers then leave that
    // object out.
    template <class T>
    static const SphereCollider* SphereOf(T* script) {
        return script->GetEntity().template GetComponentInChildren<SphereCollider>();
    }
};

BulletPile::BulletPile(World& world, PlayerScript& hero) : _impl(std::make_unique<Impl>()) {
    PhysicsWorld::PrepareBullet();
    Impl& p = *_impl;
    p.world.setGravity(btVector3(0, -9.81f, 0));
    physics_detail::ConfigureWorld(p.world);
    const auto& enemies = world.Enemies();
    p.crowd.reserve(static_cast<std::size_t>(enemies.Count()));
    for (int i = 0; i < enemies.Count(); ++i) {
        EnemyScript* e = enemies[i];
        const SphereCollider* c = Impl::SphereOf(e);
        const Rigidbody* rb = e->GetEntity().GetComponent<Rigidbody>();
        if (!c || !rb) continue;
        btRigidBody* b = p.Add(*c, rb->Mass(), false, c->IsTrigger(), rb);
        // The radius is read back from the Bullet shape because Add has already applied the scale
        // to it.
        Impl::Crowd m{b, AINavigation(), e->Speed, rb->Drag(),
                      static_cast<const btSphereShape*>(b->getCollisionShape())->getRadius()};
        m.Navigation.OnInit(0.4f, e->Forward());
        m.Crowd = Layers::Current().IsCrowd(e->GetEntity().Layer());
        p.crowd.push_back(m);
    }
    // Step writes `pushes` by crowd index without resizing it, so it must match the finished
    // crowd.
    p.pushes.assign(p.crowd.size(), glm::vec3(0.0f));
    p.separation.Reserve(static_cast<int>(p.crowd.size()), 8 * static_cast<int>(p.crowd.size()));
    if (const SphereCollider* c = Impl::SphereOf(&hero)) {
        // Kinematic with no mass: contacts do not move the hero, only Steer does. Without a sphere
        // collider the pointer stays null, which Steer and Step check for.
        p.hero = p.Add(*c, 0, true, false, nullptr);
        p.heroRadius = static_cast<const btSphereShape*>(p.hero->getCollisionShape())->getRadius();
    }
    const auto& shots = world.Projectiles();
    for (int i = 0; i < shots.Count(); ++i) {
        const SphereCollider* c = Impl::SphereOf(shots[i]);
        if (!c) continue;
        // Each shot's level direction is turned 2.39996 radians (about 137.5 degrees) from the one
        // before, so the shots fan out around the full circle.
        const float a = static_cast<float>(i) * 2.39996f;
        const glm::vec3 at = c->GetTransform().Position();
        p.shots.push_back({p.Add(*c, 0, true, true, nullptr), at, glm::vec3(std::cos(a), 0, std::sin(a)), 0});
    }
    // Drops become static triggers and are kept in no list of their own, as nothing moves them
    // later.
    const auto& drops = world.Gems();
    for (int i = 0; i < drops.Count(); ++i)
        if (const SphereCollider* c = Impl::SphereOf(drops[i])) p.Add(*c, 0, false, true, nullptr);
}

// `bodies` is destroyed before `world`, whose destructor still visits the objects it holds, so
// they must be taken out first.
BulletPile::~BulletPile() {
    for (auto& b : _impl->bodies) _impl->world.removeRigidBody(b.get());
}

void BulletPile::Steer(const glm::vec3& hero, float dt) {
    Impl& p = *_impl;
    if (p.hero) p.hero->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(hero)));
    for (Impl::Crowd& m : p.crowd) {
        const btVector3& o = m.Body->getWorldTransform().getOrigin();
        const glm::vec3 at(o.x(), o.y(), o.z());
        // An enemy touching the hero stands and attacks.
        const float reach = m.Radius + p.heroRadius + 0.02f;
        // Distance is compared on the ground plane and squared, ignoring height: radii of 0.5 and
        // 0.5 give a reach of 1.02 and a limit of 1.0404.
        const glm::vec3 d = at - hero;
        const bool attacking = p.hero && d.x * d.x + d.z * d.z <= reach * reach;
        m.Navigation.Update(at, m.Speed, hero, attacking, dt);
        // The enemy sets its velocity, then the layer applies drag before the step.
        m.Body->setLinearVelocity(ToBt(m.Navigation.Velocity() * (1.0f / (1.0f + m.Drag * dt))));
    }
    // The first flight starts where the projectile stood when copied, later ones at the hero's
    // current position.
    for (Impl::Shot& s : p.shots) {
        s.Travelled += 30.0f * dt;
        if (s.Travelled > 48.0f) {  // a knife lives 1.6 s at 30 m/s, then the next leaves the hero
            s.Origin = hero;
            s.Travelled = 0;
        }
        s.Body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBt(s.Origin + s.Dir * s.Travelled)));
    }
}

// Needs dt above zero, since the offsets are divided by it.
void BulletPile::Step(float dt) {
    Impl& p = *_impl;
    // The crowd pass as the game's world runs it: on where each body would be after the step, its
    // push added to the velocity for the step and taken out after it.
    physics_detail::CrowdSeparation& s = p.separation;
    s.Clear();
    for (const Impl::Crowd& m : p.crowd) {
        if (!m.Crowd) continue;
        const btRigidBody& b = *m.Body;
        // The linear factor keeps a locked axis out of the prediction, so a body with Y locked is
        // expected at its present height.
        const btVector3 at =
            b.getWorldTransform().getOrigin() + b.getLinearVelocity() * b.getLinearFactor() * dt;
        s.Add(glm::vec3(at.x(), at.y(), at.z()), m.Radius, b.getInvMass(),
              glm::vec3(b.getLinearFactor().x(), b.getLinearFactor().y(), b.getLinearFactor().z()));
    }
    // The hero is an obstacle the crowd yields to, as in the game's world.
    if (p.hero && s.Count() > 0)
        s.AddObstacle(glm::vec3(p.hero->getWorldTransform().getOrigin().x(),
                                p.hero->getWorldTransform().getOrigin().y(),
                                p.hero->getWorldTransform().getOrigin().z()),
                      p.heroRadius);
    if (s.Count() > 0) s.Solve();
    // Counts only the bodies added above, in the same order. If the second of three is off the
    // crowd layers, the third reads Offset(1), so both loops must skip the same entries.
    int k = 0;
    for (std::size_t i = 0; i < p.crowd.size(); ++i) {
        if (!p.crowd[i].Crowd) continue;
        // Turns a shift in metres into the velocity that covers it in one step: 0.01 m at dt 1/30
        // becomes 0.3 m/s.
        p.pushes[i] = s.Offset(k++) / dt;
        p.crowd[i].Body->setLinearVelocity(p.crowd[i].Body->getLinearVelocity() + ToBt(p.pushes[i]));
    }
    // With zero sub-steps Bullet advances by exactly dt in one go, instead of saving up time for
    // fixed steps.
    p.world.stepSimulation(dt, 0, dt);
    // Takes out just the push, so velocity changes from the solver remain. Otherwise pushes would
    // add up over steps taken without a Steer between them.
    for (std::size_t i = 0; i < p.crowd.size(); ++i)
        if (p.crowd[i].Crowd)
            p.crowd[i].Body->setLinearVelocity(p.crowd[i].Body->getLinearVelocity() - ToBt(p.pushes[i]));
}

int BulletPile::TouchingPairs() const {
    int n = 0;
    btDispatcher& d = _impl->dispatcher;
    // Bullet keeps manifolds for pairs that are merely close, so those without contact points are
    // not counted.
    for (int i = 0; i < d.getNumManifolds(); ++i)
        if (d.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
    return n;
}

}  // namespace vesk

namespace vesk {

// Takes in every enemy body, also those off the crowd layers that Step's pass skips, but not the
// hero. It has its own separation object, so measuring leaves Step's data alone.
void BulletPile::CrowdOverlap(float& mean, float& deepest) const {
    // Measured from the positions, not from Bullet's contacts: the crowd pass's pairs have none.
    physics_detail::CrowdSeparation& s = _impl->overlap;
    s.Clear();
    for (const Impl::Crowd& m : _impl->crowd) {
        const btVector3& o = m.Body->getWorldTransform().getOrigin();
        s.Add(glm::vec3(o.x(), o.y(), o.z()), m.Radius, 1.0f, glm::vec3(1.0f));
    }
    s.Solve(0);
    s.Overlap(mean, deepest);
}

// The separation object is shared by all calls, so calls must not overlap in time. The radius is
// scaled as in the Bullet copy to keep both measures comparable, but enemies without a Rigidbody
// count here and are absent there.
void CrowdOverlap(World& world, float& mean, float& deepest) {
    static physics_detail::CrowdSeparation s;
    s.Clear();
    const auto& enemies = world.Enemies();
    for (int i = 0; i < enemies.Count(); ++i) {
        const SphereCollider* c = enemies[i]->GetEntity().GetComponentInChildren<SphereCollider>();
        if (!c) continue;
        const glm::vec3 scale = glm::abs(c->GetTransform().LossyScale());
        s.Add(c->GetTransform().Position(), c->Radius() * std::max(scale.x, std::max(scale.y, scale.z)), 1.0f,
              glm::vec3(1.0f));
    }
    s.Solve(0);
    s.Overlap(mean, deepest);
}

}  // namespace vesk
