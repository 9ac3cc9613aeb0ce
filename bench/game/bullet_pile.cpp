#include "bullet_pile.h"

#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "characters/enemy_ai_navigation.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/physics/bullet_setup.h"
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

struct BulletPile::Impl {
    Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {}

    struct Crowd {
        btRigidBody* Body;
        AINavigation Navigation;
        float Speed;
        float Drag;
        float Radius;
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
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->setFriction(physics_detail::kObjectFriction);
        int flags = b->getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (mass == 0 && !kinematic) flags |= btCollisionObject::CF_STATIC_OBJECT;
        b->setCollisionFlags(flags);
        if (rb && mass > 0) {
            const RigidbodyConstraints k = rb->Constraints();
            const bool lockY =
                (static_cast<int>(k) & static_cast<int>(RigidbodyConstraints::LockPositionY)) != 0;
            b->setLinearFactor(btVector3(1, lockY ? 0.0f : 1.0f, 1));
            b->setAngularFactor(btVector3(0, 0, 0));
            b->setLinearVelocity(ToBt(rb->Velocity()));
        }
        b->forceActivationState(DISABLE_DEACTIVATION);
        const int layer = c.GetEntity().Layer();
        world.addRigidBody(b, static_cast<int>(1u << static_cast<unsigned>(layer)),
                           static_cast<int>(Layers::Current().CollisionMask(layer)));
        return b;
    }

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
        Impl::Crowd m{b, AINavigation(), e->Speed, rb->Drag(),
                      static_cast<const btSphereShape*>(b->getCollisionShape())->getRadius()};
        m.Navigation.OnInit(0.4f, e->Forward());
        p.crowd.push_back(m);
    }
    if (const SphereCollider* c = Impl::SphereOf(&hero)) {
        p.hero = p.Add(*c, 0, true, false, nullptr);
        p.heroRadius = static_cast<const btSphereShape*>(p.hero->getCollisionShape())->getRadius();
    }
    const auto& shots = world.Projectiles();
    for (int i = 0; i < shots.Count(); ++i) {
        const SphereCollider* c = Impl::SphereOf(shots[i]);
        if (!c) continue;
        const float a = static_cast<float>(i) * 2.39996f;
        const glm::vec3 at = c->GetTransform().Position();
        p.shots.push_back({p.Add(*c, 0, true, true, nullptr), at, glm::vec3(std::cos(a), 0, std::sin(a)), 0});
    }
    const auto& drops = world.Gems();
    for (int i = 0; i < drops.Count(); ++i)
        if (const SphereCollider* c = Impl::SphereOf(drops[i])) p.Add(*c, 0, false, true, nullptr);
}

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
        const glm::vec3 d = at - hero;
        const bool attacking = p.hero && d.x * d.x + d.z * d.z <= reach * reach;
        m.Navigation.Update(at, m.Speed, hero, attacking, dt);
        // The enemy sets its velocity, then the layer applies drag before the step.
        m.Body->setLinearVelocity(ToBt(m.Navigation.Velocity() * (1.0f / (1.0f + m.Drag * dt))));
    }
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

void BulletPile::Step(float dt) {
    _impl->world.stepSimulation(dt, 0, dt);
}

int BulletPile::TouchingPairs() const {
    int n = 0;
    btDispatcher& d = _impl->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i)
        if (d.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
    return n;
}

}  // namespace vesk

namespace vesk {

void BulletPile::CrowdOverlap(float& mean, float& deepest) const {
    btDispatcher& d = _impl->dispatcher;
    double sum = 0;
    int n = 0;
    deepest = 0;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (m->getBody0()->isStaticOrKinematicObject() || m->getBody1()->isStaticOrKinematicObject())
            continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const float depth = -m->getContactPoint(k).getDistance();
            if (depth <= 0) continue;
            sum += depth;
            ++n;
            deepest = std::max(deepest, depth);
        }
    }
    mean = n ? static_cast<float>(sum / n) : 0.0f;
}

}  // namespace vesk
