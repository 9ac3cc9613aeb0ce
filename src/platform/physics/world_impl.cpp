/*
 * Keeps a Bullet world in step with the scene's colliders and bodies. Component calls mostly set
 * flags and queue states; Sync later turns the queues into structure: colliders find their body,
 * bodies rebuild their shape, and pairs are refreshed. Simulate runs Sync, copies transforms and
 * forces in, separates crowds, steps Bullet, writes poses back, then collects and delivers
 * contacts. Queries run Sync first as well. Objects that leave play are parked without a filter
 * group and stay in the Bullet world, and an object's user pointer leads back to its state.
 */
#include "platform/physics/world_impl.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <string>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/physics/sphere_overlap.h"
#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"

namespace vesk::physics_detail {
namespace {

// ShapeSlot builds shapes in place in fixed storage, so the X and Z variants must need no more
// room than the plain capsule.
static_assert(sizeof(btCapsuleShapeX) == sizeof(btCapsuleShape) &&
                  sizeof(btCapsuleShapeZ) == sizeof(btCapsuleShape),
              "capsule variants share the slot size");

// Lower bound for radii and half extents, so that a zero size or a zero scale still gives a shape
// with some volume.
constexpr float kMinExtent = 1e-4f;
// Rays need finite ends.
constexpr float kMaxRayLength = 1e7f;

// Valid because MakeObject casts to ObjectTag* before storing the pointer; the address of the
// derived state need not be the same once it has passed through void*.
ObjectTag* TagOf(const btCollisionObject* o) {
    return static_cast<ObjectTag*>(o->getUserPointer());
}

btTransform EntityPose(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

/// The collider's shape frame in world space: its entity's pose moved by the scaled centre.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    const glm::quat r = t.Rotation();
    // The centre is scaled first and rotated second. With scale 2, centre (1, 0, 0) and no
    // rotation, an entity at x = 5 gets its shape at x = 7.
    return btTransform(ToBt(r), ToBt(t.Position() + r * (c.Center() * t.LossyScale())));
}

bool IsZero(const glm::vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Removes the first match and keeps the order of the rest; a missing value is no error. Order
// matters for Attached, whose sequence becomes that of the compound's children.
template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == value) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// ActiveIndex is the state's position in the list, or negative when it is not listed, so adding
// twice does nothing.
template <class S>
void AddActive(std::vector<S*>& list, S& s) {
    if (s.ActiveIndex >= 0) return;
    s.ActiveIndex = static_cast<int>(list.size());
    list.push_back(&s);
}

// Constant-time removal: the last entry fills the gap, so list order is not kept. Removing A from
// [A, B, C] gives [C, B] with C's index 0. When s is itself the last entry, last and s are the
// same state, so -1 must be written at the end.
template <class S>
void RemoveActive(std::vector<S*>& list, S& s) {
    if (s.ActiveIndex < 0) return;
    S* last = list.back();
    list[static_cast<std::size_t>(s.ActiveIndex)] = last;
    last->ActiveIndex = s.ActiveIndex;
    list.pop_back();
    s.ActiveIndex = -1;
}

}  // namespace

// ---- ShapeSlot ----

void ShapeSlot::Build(ColliderShape kind, const glm::vec3& dimensions, int axis, const glm::vec3& scale) {
    // The storage is reused, so the old shape must be destroyed before a new one is constructed in
    // it. The address can stay the same, so users of the shape cannot notice a rebuild by
    // comparing pointers.
    Reset();
    // Sizes ignore mirroring: a scale of -2 counts as 2.
    const glm::vec3 s = glm::abs(scale);
    switch (kind) {
        case ColliderShape::Sphere: {
            const float r = std::max(dimensions.x * std::max(s.x, std::max(s.y, s.z)), kMinExtent);
            _shape = new (_storage) btSphereShape(r);
            break;
        }
        case ColliderShape::Capsule: {
            const int a = axis < 0 || axis > 2 ? 1 : axis;
            // The two axes across the capsule; for a = 1 these are z and x. Radius 0.5, height 2
            // and scale (1, 2, 3) give cross = 3, r = 1.5, h = 4 and a distance of 1 between the
            // cap centres.
            const float cross = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float r = std::max(dimensions.x * cross, kMinExtent);
            const float h = dimensions.y * s[a];
            // Bullet's height is the distance between the two cap centres.
            const float between = std::max(h - 2.0f * r, 0.0f);
            if (a == 0)
                _shape = new (_storage) btCapsuleShapeX(r, between);
            else if (a == 2)
                _shape = new (_storage) btCapsuleShapeZ(r, between);
            else
                _shape = new (_storage) btCapsuleShape(r, between);
            break;
        }
        case ColliderShape::Box: {
            // btBoxShape takes half extents while dimensions hold full edges: size 1 at scale 3
            // gives 1.5.
            const glm::vec3 half = glm::max(dimensions * s * 0.5f, glm::vec3(kMinExtent));
            _shape = new (_storage) btBoxShape(ToBt(half));
            break;
        }
    }
}

void ShapeSlot::Reset() {
    // The shape lives in the slot's own storage, so its destructor is called by hand and no memory
    // is freed.
    if (_shape) _shape->~btCollisionShape();
    _shape = nullptr;
}

// ---- construction ----

btDefaultCollisionConstructionInfo WorldImpl::ConstructionInfo(const PhysicsWorld::Capacity& c) {
    btDefaultCollisionConstructionInfo info;
    // At least 64 of each, also when the capacity asks for fewer.
    info.m_defaultMaxPersistentManifoldPoolSize = std::max(c.Pairs, 64);
    info.m_defaultMaxCollisionAlgorithmPoolSize = std::max(c.Pairs, 64);
    return info;
}

// The reserves are taken up front so that steps within the capacity need not grow these
// containers; CheckReserves reports the steps that outgrow them. A negative body capacity counts
// as zero for the vectors.
WorldImpl::WorldImpl(Scene& scene, PhysicsWorld& owner, const PhysicsWorld::Capacity& capacity)
    : _scene(scene),
      _owner(owner),
      _config(ConstructionInfo(capacity)),
      _dispatcher(&_config),
      _world(&_dispatcher, &_broadphase, &_solver, &_config) {
    _world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    _world.setForceUpdateAllAabbs(true);  // parked objects then never change broadphase sets
    ConfigureWorld(_world);
    _capacity = capacity;
    _dispatcher.Reserve(capacity.Pairs);
    _solver.Reserve(capacity.Bodies, capacity.Contacts);
    _world.Reserve(capacity.Pairs, capacity.Bodies);
    ReservePairCache(*_broadphase.getOverlappingPairCache(), _dispatcher, capacity.Pairs);
    _tracker.Reserve(capacity.Contacts);
    _crowd.Reserve(capacity.Bodies, capacity.Pairs);
    _crowdBodies.reserve(static_cast<std::size_t>(std::max(capacity.Bodies, 0)));
    ReserveBroadphaseBlocks(capacity.Bodies);
    const auto bodies = static_cast<std::size_t>(std::max(capacity.Bodies, 0));
    _colliders.reserve(bodies);
    _bodies.reserve(bodies);
    _activeColliders.reserve(bodies);
    _activeBodies.reserve(bodies);
    _dirtyColliders.reserve(bodies);
    _dirtyBodies.reserve(bodies);
    _rebuild.reserve(bodies);
    _refresh.reserve(bodies);
    _scratch.reserve(64);
    _solid.reserve(64);
    _triggers.reserve(64);
    _queryProxies.reserve(bodies);
    // Proxy ids start at 1 and grow by one per object entering the broadphase.
    _refreshMarks.assign(2 * bodies + 64, 0);
    _queryObjects.reserve(bodies);
}

WorldImpl::~WorldImpl() {
    std::vector<Component*> ignored;
    // The list of moved components is dropped here, but DetachAll still clears their world
    // pointers, so a Rigidbody destroyed later finds no world to call.
    DetachAll(ignored);
    FreeGraveyard();
}

// Takes the registered components out of the world and reports those whose entity now belongs to
// another scene. Bodies go first: their Bullet objects and compounds point at shapes stored in the
// collider states, which the second loop frees.
void WorldImpl::DetachAll(std::vector<Component*>& moved) {
    for (BodyState* b : _bodies) {
        RemoveObject(b->Object);
        delete b->Compound;
        Rigidbody* r = b->Owner;
        r->_state = nullptr;
        r->_world = nullptr;
        if (&r->GetScene() != &_scene) moved.push_back(r);
        delete b;
    }
    for (ColliderState* s : _colliders) {
        RemoveObject(s->Object);
        Collider* c = s->Owner;
        c->_state = nullptr;
        c->_world = nullptr;
        if (&c->GetScene() != &_scene) moved.push_back(c);
        delete s;
    }
    // These lists hold raw pointers to the states and objects just deleted.
    _bodies.clear();
    _colliders.clear();
    _activeBodies.clear();
    _activeColliders.clear();
    _dirtyBodies.clear();
    _dirtyColliders.clear();
    _rebuild.clear();
    _refresh.clear();
}

// ---- registration ----

void WorldImpl::Register(Collider& c) {
    // Ids come from one counter shared with bodies and grow with registration. Attach sorts by
    // them, so the order of a body's children does not depend on the order of enabling.
    auto* s = new ColliderState(c);
    s->Id = _nextId++;
    s->EntityPtr = &c.GetEntity();
    c._state = s;
    _colliders.push_back(s);
}

// Unhooks the state from contact tracking, the dirty queue, the body's lists and shape, the active
// and refresh lists and the registry before it is freed. A second call returns at once because
// _state is null.
void WorldImpl::Unregister(Collider& c) {
    ColliderState* s = c._state;
    if (!s) return;
    _tracker.Forget(s);
    if (s->Dirty) EraseValue(_dirtyColliders, s);
    if (s->Body) {
        // These lists hold the collider itself; left there, it would make the next rebuild follow
        // a null _state.
        EraseValue(s->Body->Attached, &c);
        EraseValue(s->Body->Followers, &c);
        QueueRebuild(*s->Body);
    }
    if (BodyState* b = s->BuiltIn) {
        // The body's shape uses this collider's shape: swap in the empty one until it rebuilds.
        for (Collider* other : b->Built)
            if (other->_state) other->_state->BuiltIn = nullptr;
        // With the list emptied and BuiltStale set, the next rebuild makes the shape anew even if
        // another collider is later created at the same address.
        b->Built.clear();
        b->BuiltStale = true;
        // Cached pairs may hold algorithms made for the old shape, so they are cleaned before the
        // shape is replaced.
        if (b->Object) {
            if (btBroadphaseProxy* p = b->Object->getBroadphaseHandle())
                _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &_dispatcher);
            b->Object->setCollisionShape(&b->Empty);
        }
        QueueRebuild(*b);
    }
    if (s->Object) {
        RemoveActive(_activeColliders, *s);
        Unrefresh(s->Object);
        RemoveObject(s->Object);
    }
    EraseValue(_colliders, s);
    c._state = nullptr;
    if (_delivering) {
        // The pair being delivered may still name it: keep the state, dead, until delivery ends.
        s->Key = 0;
        s->On = false;
        s->Owner = nullptr;
        s->Body = s->BuiltIn = nullptr;
        s->BodyOwner = nullptr;
        s->Object = nullptr;
        _graveyard.push_back(s);
    } else {
        delete s;
    }
}

void WorldImpl::Enabled(Collider& c) {
    // A fresh key for each enabling. Tracked pairs record the keys of both sides, so a collider
    // switched off and on again is not mistaken for the one an older pair named.
    c._state->Key = ++_nextKey;
    c._state->On = true;
    MarkDirty(*c._state);
}

// Nothing leaves Bullet here; the next Sync detaches or parks the collider, so several changes
// before it cost one update.
void WorldImpl::Disabled(Collider& c) {
    c._state->On = false;
    MarkDirty(*c._state);
}

void WorldImpl::ShapeChanged(Collider& c) {
    c._state->ShapeDirty = true;
    MarkDirty(*c._state);
}

void WorldImpl::Register(Rigidbody& r) {
    auto* b = new BodyState(r);
    b->Id = _nextId++;
    b->Pose = &r.GetTransform();
    r._state = b;
    _bodies.push_back(b);
}

// Colliders that hung on this body are released first, because a follower's ignore entry points at
// the Bullet object deleted below. They are marked dirty so that Sync finds them another body or
// lets them stand alone.
void WorldImpl::Unregister(Rigidbody& r) {
    BodyState* b = r._state;
    if (!b) return;
    if (b->Dirty) EraseValue(_dirtyBodies, b);
    if (b->InRebuild) EraseValue(_rebuild, b);
    for (Collider* c : b->Attached) {
        // _state is set for entries of Attached, since Unregister(Collider&) takes a collider out
        // of the list before clearing its pointer.
        ColliderState& s = *c->_state;
        SetIgnored(s, nullptr);
        if (s.Mode == ColliderMode::Follower) ParkOwn(s);
        s.Mode = ColliderMode::Off;
        s.Body = nullptr;
        s.BodyOwner = nullptr;
        MarkDirty(s);
    }
    for (Collider* c : b->Built)
        if (c->_state) c->_state->BuiltIn = nullptr;
    if (b->Object) {
        RemoveActive(_activeBodies, *b);
        Unrefresh(b->Object);
        RemoveObject(b->Object);
    }
    delete b->Compound;
    EraseValue(_bodies, b);
    delete b;
    r._state = nullptr;
}

void WorldImpl::Enabled(Rigidbody& r) {
    // Entering (again) starts at rest where the transform is.
    r._velocity = r._angularVelocity = r._angularImpulse = glm::vec3(0.0f);
    // Forces and motion stored while the component was off end here. Motion set after this call
    // and before the next Sync stays in the fields, since Live() is false while Teleport is set,
    // and EnterBody applies it.
    r._force = r._acceleration = r._torque = r._angularAcceleration = glm::vec3(0.0f);
    r._state->Teleport = true;
    MarkDirty(*r._state);
}

void WorldImpl::Disabled(Rigidbody& r) {
    MarkDirty(*r._state);
}

// Goes straight to the rebuild queue: a teleport changes no attachments, so the colliders below
// need no new search for their body.
void WorldImpl::Teleported(Rigidbody& r) {
    r._state->Teleport = true;
    QueueRebuild(*r._state);
}

// The flag mirrors membership in the queue, so a state is queued once; whoever takes it out must
// clear the flag or delete the state.
void WorldImpl::MarkDirty(ColliderState& s) {
    if (s.Dirty) return;
    s.Dirty = true;
    _dirtyColliders.push_back(&s);
}

void WorldImpl::MarkDirty(BodyState& b) {
    if (b.Dirty) return;
    b.Dirty = true;
    _dirtyBodies.push_back(&b);
}

// The same rule as MarkDirty, with InRebuild as the membership flag; RebuildBody clears it.
void WorldImpl::QueueRebuild(BodyState& b) {
    if (b.InRebuild) return;
    b.InRebuild = true;
    _rebuild.push_back(&b);
}

// ---- structure ----

BodyState* WorldImpl::FindBody(const Collider& c) const {
    // Starts at the collider's own entity and climbs to the nearest active body of this world.
    // Disabled bodies are passed over, so a collider under one may join a body higher up or stand
    // alone.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        Rigidbody* r = t->GetEntity().GetComponent<Rigidbody>();
        if (r && r->_state && r->_world == &_owner && r->IsActiveAndEnabled()) return r->_state;
    }
    return nullptr;
}

void WorldImpl::Attach(ColliderState& s, BodyState& b) {
    s.Body = &b;
    s.BodyOwner = b.Owner;
    s.ListenSeen = ~0u;  // the body's entity may listen
    // Inserts by ascending Id: with Ids 3 and 7 present, 5 goes between them.
    auto it = b.Attached.begin();
    while (it != b.Attached.end() && (*it)->_state->Id < s.Id) ++it;
    b.Attached.insert(it, s.Owner);
    QueueRebuild(b);
}

// Counterpart of Attach. The body may go on using the collider's shape until the queued rebuild
// runs, so BuiltIn stays set and BuildShape and Unregister can still reach that body.
void WorldImpl::Detach(ColliderState& s) {
    BodyState* b = s.Body;
    EraseValue(b->Attached, s.Owner);
    EraseValue(b->Followers, s.Owner);
    if (s.Mode == ColliderMode::Follower) ParkOwn(s);
    s.Mode = ColliderMode::Off;
    s.Body = nullptr;
    s.BodyOwner = nullptr;
    s.ListenSeen = ~0u;
    QueueRebuild(*b);
}

// Rebuilds the shape in its slot for the current world scale, then updates both possible users of
// it: the body it is built into and the collider's own object.
void WorldImpl::BuildShape(ColliderState& s) {
    const Collider& c = *s.Owner;
    s.BuiltScale = c.GetTransform().LossyScale();
    s.Shape.Build(c.Shape(), c._dimensions, c._axis, s.BuiltScale);
    s.ShapeDirty = false;
    // RebuildBody compares lists of colliders, which have not changed, so BuiltStale is what makes
    // it take up the new shape.
    if (s.BuiltIn) {
        s.BuiltIn->BuiltStale = true;
        QueueRebuild(*s.BuiltIn);
    }
    // Pairs made for the old shape must be gone before the next step could use them.
    if (s.Object) {
        if (btBroadphaseProxy* p = s.Object->getBroadphaseHandle())
            _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p, &_dispatcher);
        s.Object->setCollisionShape(s.Shape.Get());
    }
}

void WorldImpl::Prepare(Collider& c) {
    // A solid collider below a body becomes part of the body's shape and needs no object of its
    // own; a trigger there may still follow the body with one.
    if (!c.IsTrigger())
        for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
            if (t->GetEntity().GetComponent<Rigidbody>()) return;
    // The object is made but not yet added to the Bullet world; EnsureObject does that when the
    // collider first enters.
    MakeObject(*c._state);
}

void WorldImpl::Prepare(Rigidbody& r) {
    MakeObject(*r._state);
}

void WorldImpl::MakeObject(ColliderState& s) {
    if (s.Object) return;
    // The shape is built, or built again, with the scale the collider has when it enters.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.ShapeDirty ? nullptr : s.Shape.Get());
    s.Object = new btRigidBody(info);
    s.Object->setUserPointer(static_cast<ObjectTag*>(&s));
    s.Object->setFriction(kObjectFriction);
    // Room for the body a follower never pairs with, so that following one first allocates nothing.
    s.Object->setIgnoreCollisionCheck(s.Object, true);
    s.Object->setIgnoreCollisionCheck(s.Object, false);
}

void WorldImpl::MakeObject(BodyState& b) {
    if (b.Object) return;
    // The inertia passed here is a placeholder; ApplyBodySettings sets the mass properties at the
    // end.
    btRigidBody::btRigidBodyConstructionInfo info(b.Owner->_mass, nullptr, &b.Empty, btVector3(1, 1, 1));
    b.Object = new btRigidBody(info);
    b.Object->setUserPointer(static_cast<ObjectTag*>(&b));
    b.Object->setFriction(kObjectFriction);
    ApplyBodySettings(b);
}

// The shape is built first because Bullet gives no broadphase proxy to a body without one, and
// Park needs the proxy. An object that already has a proxy is kept, which is how parked objects
// are used again.
void WorldImpl::EnsureObject(ColliderState& s) {
    if (s.ShapeDirty) BuildShape(s);
    if (s.Object && s.Object->getBroadphaseHandle()) return;
    MakeObject(s);
    // Group and mask 0 keep the object from pairing until EnterStandalone or EnterFollower gives
    // it its layer.
    _world.addRigidBody(s.Object, 0, 0);
    Park(*s.Object);
}

void WorldImpl::EnsureObject(BodyState& b) {
    if (b.Object && b.Object->getBroadphaseHandle()) return;
    MakeObject(b);  // applies the body's settings; its setters keep them current from then on
    _world.addRigidBody(b.Object, 0, 0);
    Park(*b.Object);
}

// Takes the pointer by reference and nulls it, so a second call does nothing. An object that was
// prepared but has not entered has no proxy and is just deleted.
void WorldImpl::RemoveObject(btRigidBody*& o) {
    if (!o) return;
    if (o->getBroadphaseHandle()) _world.removeRigidBody(o);
    delete o;
    o = nullptr;
}

// Clears the three motion flags and sets them again from Mode, Kinematic and the trigger flag.
// Followers are kinematic without contact response, so they report overlaps but push nothing.
// Other colliders count as static until PreStep sees them move and sets Kinematic.
void WorldImpl::ApplyColliderFlags(ColliderState& s) {
    btRigidBody& o = *s.Object;
    int flags = o.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (s.Mode == ColliderMode::Follower) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        flags |= s.Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (s.Owner->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    o.setCollisionFlags(flags);
}

// Copies mass, locks, gravity and the kinematic state into the Bullet object; without an object it
// does nothing, and MakeObject calls it later. The order counts: setMassProps marks a massless
// body as static, so the collision flags are written after it, and setGravity works with the mass
// it has set.
void WorldImpl::ApplyBodySettings(BodyState& b) {
    btRigidBody* o = b.Object;
    if (!o) return;
    const Rigidbody& r = *b.Owner;
    // The constraint mask of a unit vector: 0 on locked axes, 1 on free ones.
    o->setLinearFactor(ToBt(r.Masked(glm::vec3(1.0f), false)));
    o->setAngularFactor(ToBt(r.Masked(glm::vec3(1.0f), true)));
    o->setDamping(0.0f, 0.0f);  // drag is applied by us before each step
    int flags = o->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.TriggerOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r._kinematic) {
        o->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = o->getCollisionShape();
        if (!shape || shape == &b.Empty) {
            // No collider: the inertia of a sphere of radius 0.5.
            const float i = 0.1f * r._mass;
            inertia.setValue(i, i, i);
        } else {
            shape->calculateLocalInertia(r._mass, inertia);
        }
        o->setMassProps(r._mass, inertia);
    }
    o->setCollisionFlags(flags);
    o->updateInertiaTensor();
    if (r._useGravity && !r._kinematic) {
        o->setFlags(o->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o->setGravity(_world.getGravity());
    } else {
        // The flag is needed besides the zero: without it Bullet gives the body the world's
        // gravity again when that is changed or when the body is added.
        o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o->setGravity(btVector3(0, 0, 0));
    }
}

// The layer becomes one bit: layer 3 gives group 8. The object must already be in the broadphase.
// Pairs found under the old filter stay until the object is marked for refresh and FlushPairs
// replaces them.
void WorldImpl::SetFilter(btCollisionObject& o, int layer) {
    btBroadphaseProxy* p = o.getBroadphaseHandle();
    const std::uint32_t group = 1u << static_cast<unsigned>(layer);
    p->m_collisionFilterGroup = static_cast<int>(group);
    p->m_collisionFilterMask = static_cast<int>(BulletMask(layer));
}

// Takes an object out of play but leaves it in the Bullet world, ready to enter again. Without
// group and mask it matches no layer, and the refresh mark makes FlushPairs drop its pairs.
void WorldImpl::Park(btRigidBody& o) {
    o.forceActivationState(DISABLE_SIMULATION);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.clearForces();
    btBroadphaseProxy* p = o.getBroadphaseHandle();
    p->m_collisionFilterGroup = 0;
    p->m_collisionFilterMask = 0;
    MarkRefresh(o);
}

// The mark is kept per proxy id so that FlushPairs can read it without touching the object. An id
// past the end at least doubles the table: with the 264 marks reserved for 100 bodies, id 300
// makes it 528.
void WorldImpl::SetRefreshMark(const btCollisionObject& o, bool on) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    if (!p || p->m_uniqueId < 0) return;
    const auto id = static_cast<std::size_t>(p->m_uniqueId);
    if (id >= _refreshMarks.size()) _refreshMarks.resize(std::max(id + 1, 2 * _refreshMarks.size()), 0);
    _refreshMarks[id] = on ? 1 : 0;
}

// Queues an object once. The tag's flag and the mark by id are set together and must be cleared
// together, as Unrefresh and FlushPairs do.
void WorldImpl::MarkRefresh(btCollisionObject& o) {
    ObjectTag* tag = TagOf(&o);
    if (tag->RefreshPairs) return;
    tag->RefreshPairs = true;
    SetRefreshMark(o, true);
    _refresh.push_back(&o);
}

// Must run before an object is deleted, while its tag and proxy can still be read; otherwise
// FlushPairs would follow a dangling pointer.
void WorldImpl::Unrefresh(btCollisionObject* o) {
    ObjectTag* tag = TagOf(o);
    if (!tag->RefreshPairs) return;
    tag->RefreshPairs = false;
    SetRefreshMark(*o, false);
    EraseValue(_refresh, o);
}

// Works in two stages: one walk removes the pairs of the queued objects, then each one in play
// gets a fresh box and new pairs. Removing them all first keeps pairs just found for one object
// from being dropped again on behalf of another.
void WorldImpl::FlushPairs() {
    if (_refresh.empty()) return;
    // This walks every pair of the world (a crowd's are many thousands), whenever a projectile
    // leaves or enters: the marks are read by the proxies' ids, which sit in the pair's own
    // proxies, instead of through each side's object and tag (three dependent loads per side).
    struct Drop final : btOverlapCallback {
        const std::uint8_t* Marks;
        std::size_t Count;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true makes the cache remove the pair; one marked side is enough.
            return Flagged(pair.m_pProxy0) || Flagged(pair.m_pProxy1);
        }
        bool Flagged(const btBroadphaseProxy* p) const {
            // A negative id becomes a huge unsigned value and fails the range test, so it counts
            // as unmarked.
            const auto id = static_cast<std::size_t>(static_cast<unsigned>(p->m_uniqueId));
            return id < Count && Marks[id] != 0;
        }
    } drop;
    drop.Marks = _refreshMarks.data();
    drop.Count = _refreshMarks.size();
    // Objects entering from the pool have no pairs to drop: when all the queued ones are such, the
    // walk would drop nothing.
    bool dropAny = false;
    for (const btCollisionObject* o : _refresh)
        if (!TagOf(o)->NoPairs) {
            dropAny = true;
            break;
        }
    if (dropAny) _broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &_dispatcher);
    for (btCollisionObject* o : _refresh) {
        ObjectTag* tag = TagOf(o);
        tag->RefreshPairs = false;
        SetRefreshMark(*o, false);
        // Parked: its pairs are gone and it finds none until it enters again (which queues it).
        tag->NoPairs = o->getBroadphaseHandle()->m_collisionFilterGroup == 0;
        if (tag->NoPairs) continue;
        // The box must be current before FindPairs searches with it.
        _world.updateSingleAabb(o);
        FindPairs(*o);
    }
    _refresh.clear();
}

void WorldImpl::FindPairs(btCollisionObject& o) {
    // The broadphase finds pairs only for objects that move; one that enters in place needs its
    // overlaps looked up.
    struct Finder final : btBroadphaseAabbCallback {
        btBroadphaseProxy* Self;
        btOverlappingPairCache* Cache;
        bool process(const btBroadphaseProxy* p) override {
            // The object's own leaf lies in one of the trees, and without this test it would be
            // paired with itself.
            if (p != Self) Cache->addOverlappingPair(Self, const_cast<btBroadphaseProxy*>(p));
            return true;
        }
    } finder;
    finder.Self = o.getBroadphaseHandle();
    finder.Cache = _broadphase.getOverlappingPairCache();
    // The broadphase's own aabbTest allocates a traversal stack on every call; walk both trees
    // with a stack kept across calls instead.
    struct Leaves final : btDbvt::ICollide {
        Finder* F;
        void Process(const btDbvtNode* leaf) override {
            F->process(static_cast<btBroadphaseProxy*>(static_cast<btDbvtProxy*>(leaf->data)));
        }
    } leaves;
    leaves.F = &finder;
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds =
        btDbvtVolume::FromMM(finder.Self->m_aabbMin, finder.Self->m_aabbMax);
    for (btDbvt& set : _broadphase.m_sets) set.collideTVNoStackAlloc(set.m_root, bounds, _treeStack, leaves);
}

// Puts a collider without a body into play at its entity's pose. EnsureObject may park the object,
// which zeroes its filter, so SetFilter has to come later. Sync also calls this for a collider
// that is already live, which renews its pose, flags, layer and pairs.
void WorldImpl::EnterStandalone(ColliderState& s) {
    EnsureObject(s);
    s.Mode = ColliderMode::Standalone;
    ApplyColliderFlags(s);
    btRigidBody& o = *s.Object;
    SetIgnored(s, nullptr);
    const btTransform pose = ColliderPose(*s.Owner);
    o.setWorldTransform(pose);
    // World and interpolation pose are made equal so that entering is no sweep: Bullet derives a
    // kinematic object's velocity from the difference between the two.
    o.setInterpolationWorldTransform(pose);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    o.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    // Undoes the DISABLE_SIMULATION set by Park; the plain setActivationState would leave that
    // state in place.
    o.forceActivationState(DISABLE_DEACTIVATION);
    s.Layer = s.Owner->GetEntity().Layer();
    SetFilter(o, s.Layer);
    // Takes the present pose as seen, or the next PreStep would treat the placement as a move and
    // turn a static collider kinematic.
    s.SeenChange = s.Owner->GetTransform().ChangeCount();
    s.Live = true;
    AddActive(_activeColliders, s);
    MarkRefresh(o);
}

// Puts a trigger of a body with solid colliders into play as an object of its own. It is kept off
// the active list, because PreStep moves it together with its body.
void WorldImpl::EnterFollower(ColliderState& s, BodyState& b) {
    EnsureObject(s);
    RemoveActive(_activeColliders, s);
    s.Mode = ColliderMode::Follower;
    ApplyColliderFlags(s);
    btRigidBody& o = *s.Object;
    // Keeps the follower from reporting contacts with the body it belongs to.
    SetIgnored(s, b.Object);
    const btTransform bodyPose = EntityPose(b.Owner->GetTransform()) * b.Offset;
    // The collider's pose seen from the body's Bullet frame. That frame includes b.Offset, so it
    // can differ from the entity's own.
    s.Offset = bodyPose.inverse() * ColliderPose(*s.Owner);
    const btTransform pose = bodyPose * s.Offset;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    o.setLinearVelocity(btVector3(0, 0, 0));
    o.setAngularVelocity(btVector3(0, 0, 0));
    o.forceActivationState(DISABLE_DEACTIVATION);
    s.Layer = s.Owner->GetEntity().Layer();
    SetFilter(o, s.Layer);
    s.Live = true;
    MarkRefresh(o);
}

// Live decides whether Park runs, so repeated calls and colliders without an object do no harm.
// Mode is left to the caller.
void WorldImpl::ParkOwn(ColliderState& s) {
    RemoveActive(_activeColliders, s);
    if (s.Object && s.Live) Park(*s.Object);
    s.Live = false;
}

void WorldImpl::ParkBody(BodyState& b) {
    RemoveActive(_activeBodies, b);
    if (b.Object && b.Live) Park(*b.Object);
    b.Live = false;
    // Followers are moved by the body's pass in PreStep, so they leave play with it.
    for (Collider* f : b.Followers) ParkOwn(*f->_state);
    b.Followers.clear();
}

// Brings Bullet up to date with the changes queued since the last call. The order is fixed: dirty
// bodies mark colliders, colliders queue rebuilds, and rebuilds mark objects for the pair refresh
// at the end.
void WorldImpl::Sync() {
    if (_dirtyColliders.empty() && _dirtyBodies.empty() && _rebuild.empty()) {
        FlushPairs();
        return;
    }
    // A body that changed state makes every collider below it look for its body again.
    for (std::size_t i = 0; i < _dirtyBodies.size(); ++i) {
        BodyState& b = *_dirtyBodies[i];
        b.Dirty = false;
        _scratch.clear();
        b.Owner->GetEntity().GetComponentsInChildren<Collider>(_scratch, true);
        for (Collider* c : _scratch)
            if (c->_state && c->_world == &_owner) MarkDirty(*c->_state);
        // Attached colliders are marked separately, since one may no longer sit below this entity.
        for (Collider* c : b.Attached) MarkDirty(*c->_state);
        QueueRebuild(b);
    }
    _dirtyBodies.clear();

    for (std::size_t i = 0; i < _dirtyColliders.size(); ++i) {
        ColliderState& s = *_dirtyColliders[i];
        s.Dirty = false;
        s.SingleTrigger = s.Owner->IsTrigger();
        const bool on = s.Owner->IsActiveAndEnabled();
        // A disabled collider wants no body, so it is detached below if it had one and then
        // parked.
        BodyState* want = on ? FindBody(*s.Owner) : nullptr;
        if (on && s.ShapeDirty) BuildShape(s);
        if (want != s.Body) {
            if (s.Body) Detach(s);
            if (want) Attach(s, *want);
        } else if (want) {
            QueueRebuild(*want);  // its trigger flag may have changed
        }
        if (!want) {
            if (on)
                EnterStandalone(s);
            else
                ParkOwn(s);
        }
    }
    _dirtyColliders.clear();

    // The dirty colliders have settled by now, so a body is rebuilt from its final Attached list,
    // however many of its colliders changed.
    for (std::size_t i = 0; i < _rebuild.size(); ++i) RebuildBody(*_rebuild[i]);
    _rebuild.clear();
    FlushPairs();
}

// Makes the body's Bullet object match its attached colliders. Solid ones form the shape and
// triggers become followers; a body with triggers alone uses them as its shape, without contact
// response. Two solids and one trigger give a compound of two children and one follower.
void WorldImpl::RebuildBody(BodyState& b) {
    b.InRebuild = false;
    Rigidbody& r = *b.Owner;
    if (!r.IsActiveAndEnabled()) {
        ParkBody(b);
        return;
    }
    EnsureObject(b);
    _solid.clear();
    _triggers.clear();
    for (Collider* c : b.Attached) (c->IsTrigger() ? _triggers : _solid).push_back(c);
    const std::vector<Collider*>& set = _solid.empty() ? _triggers : _solid;
    const bool triggerOnly = _solid.empty() && !_triggers.empty();
    // An unchanged set keeps its shape, so a teleport alone does not rebuild it.
    if (b.BuiltStale || set != b.Built || triggerOnly != b.TriggerOnly) {
        b.TriggerOnly = triggerOnly;
        SetBodyShape(b, set);
        ApplyBodySettings(b);
        MarkRefresh(*b.Object);
    }
    for (Collider* c : set) {
        ColliderState& s = *c->_state;
        // A collider built into the body must not also be in play by itself, or it would be found
        // twice.
        if (s.Mode == ColliderMode::Follower || s.Mode == ColliderMode::Standalone) ParkOwn(s);
        SetIgnored(s, nullptr);
        s.Mode = ColliderMode::InBody;
    }
    // With exactly one collider, its state, owner, key and trigger flag are copied into the body's
    // tag, so that contacts and queries need not look them up. With none or several these stay
    // empty and StateOf goes by child index.
    b.Single = b.Built.size() == 1 ? b.Built[0]->_state : nullptr;
    b.SingleCollider = b.Single ? b.Single->Owner : nullptr;
    b.Key = b.Single ? b.Single->Key : 0;
    b.SingleTrigger = b.Single && b.Single->Owner->IsTrigger();
    // A live body without a pending teleport is not entered again: EnterBody would replace its
    // velocity with the stored one, which was cleared at the last entry.
    const bool entering = !b.Live || b.Teleport;
    if (entering) EnterBody(b);
    // Followers: the triggers of a body that has solid colliders.
    for (Collider* f : b.Followers) {
        ColliderState& s = *f->_state;
        // Goes through the old list before it is replaced, to park the colliders that are no
        // longer followers.
        if (s.Mode == ColliderMode::Follower && (_solid.empty() || s.Body != &b)) ParkOwn(s);
    }
    b.Followers.clear();
    if (!_solid.empty())
        for (Collider* t : _triggers) {
            b.Followers.push_back(t);
            EnterFollower(*t->_state, b);
        }
}

// Points the body's Bullet object at the shape for the given set. A single collider's shape is
// used directly, with Offset holding its place in the entity's frame, so the centre of mass lies
// at the collider's centre. Several become children of a compound whose origin, and so the centre
// of mass, is the entity's. An empty set leaves the empty shape.
void WorldImpl::SetBodyShape(BodyState& b, const std::vector<Collider*>& set) {
    btRigidBody& o = *b.Object;
    _broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), &_dispatcher);
    for (Collider* c : b.Built)
        if (c->_state) c->_state->BuiltIn = nullptr;
    b.Built = set;
    const btTransform entity = EntityPose(b.Owner->GetTransform());
    const btTransform toEntity = entity.inverse();
    btCollisionShape* shape = &b.Empty;
    b.Offset = btTransform::getIdentity();
    if (set.size() == 1) {
        ColliderState& s = *set[0]->_state;
        shape = s.Shape.Get();
        b.Offset = toEntity * ColliderPose(*s.Owner);
    } else if (set.size() > 1) {
        // The compound is kept and refilled when the set changes; false turns off the tree it
        // could keep over its children.
        if (!b.Compound) b.Compound = new btCompoundShape(false, static_cast<int>(set.size()));
        // Removing by index never touches the old children (one may already be gone).
        for (int i = b.Compound->getNumChildShapes() - 1; i >= 0; --i) b.Compound->removeChildShapeByIndex(i);
        for (Collider* c : set)
            b.Compound->addChildShape(toEntity * ColliderPose(*c), c->_state->Shape.Get());
        b.Compound->recalculateLocalAabb();
        shape = b.Compound;
    }
    // Lets BuildShape and Unregister find the body that uses a collider's shape. It must follow
    // the clearing of the old set above, so that a collider in both sets ends up marked.
    for (std::size_t i = 0; i < set.size(); ++i) set[i]->_state->BuiltIn = &b;
    o.setCollisionShape(shape);
    // PostStep uses the inverse to get from Bullet's pose back to the entity's; OffsetIdentity
    // lets it skip that product.
    b.OffsetInverse = b.Offset.inverse();
    b.OffsetIdentity = b.Offset == btTransform::getIdentity();
    b.BuiltStale = false;
}

// Places the body at its transform and starts it with the motion stored in the component, then
// clears that store: from here Live() holds and the Bullet object keeps the velocity. A kinematic
// body starts at zero, whatever was stored.
void WorldImpl::EnterBody(BodyState& b) {
    Rigidbody& r = *b.Owner;
    btRigidBody& o = *b.Object;
    ApplyBodySettings(b);
    const btTransform pose = EntityPose(r.GetTransform()) * b.Offset;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    const glm::vec3 v = r._kinematic ? glm::vec3(0.0f) : r.Masked(r._velocity, false);
    const glm::vec3 w = r._kinematic ? glm::vec3(0.0f) : r.Masked(r._angularVelocity, true);
    o.setLinearVelocity(ToBt(v));
    o.setAngularVelocity(ToBt(w));
    o.setInterpolationLinearVelocity(ToBt(v));
    o.setInterpolationAngularVelocity(ToBt(w));
    o.clearForces();
    if (!r._kinematic && !IsZero(r._angularImpulse)) o.applyTorqueImpulse(ToBt(r._angularImpulse));
    r._velocity = r._angularVelocity = r._angularImpulse = glm::vec3(0.0f);
    o.forceActivationState(DISABLE_DEACTIVATION);
    b.Layer = r.GetEntity().Layer();
    SetFilter(o, b.Layer);
    // The pose has just been read, so the next PreStep must not take it for a new move.
    b.SeenChange = r.GetTransform().ChangeCount();
    b.Live = true;
    b.Teleport = false;
    AddActive(_activeBodies, b);
    MarkRefresh(o);
}

void WorldImpl::SetGravity(const glm::vec3& g) {
    _world.setGravity(ToBt(g));
    // Goes over the registered bodies, parked ones included, and leaves each its own choice about
    // gravity.
    for (BodyState* b : _bodies) ApplyBodySettings(*b);
}

int WorldImpl::SimulatedCount() const {
    // Followers are on neither active list, so they are added body by body.
    int n = static_cast<int>(_activeBodies.size() + _activeColliders.size());
    for (const BodyState* b : _activeBodies) n += static_cast<int>(b->Followers.size());
    return n;
}

// ---- step ----

void WorldImpl::Simulate(float dt) {
    // NaN is refused too. A step of no length does nothing, not even a Sync.
    if (!(dt > 0.0f)) return;
    // A step from within a callback would replace the contact events that Deliver is still going
    // through.
    if (_delivering) throw NotSupportedError("PhysicsWorld::Simulate cannot run inside a contact callback");
    Sync();
    PreStep(dt);
    // Comes after PreStep because it predicts positions from the velocities and forces set there.
    // The flush that follows handles objects whose layer or scale PreStep found changed.
    SeparateCrowds(dt);
    FlushPairs();
    // With zero substeps Bullet takes one step of exactly dt and carries no time over to the next
    // call.
    _world.stepSimulation(dt, 0, dt);
    ++_steps;
    PostStep();
    CollectContacts();
    CheckReserves();
    if (PhysicsWorld::StepProbe probe = _owner._probe)
        probe(_owner._probeUser, PhysicsWorld::StepPhase::Delivery);
    // Runs last because callbacks may change the scene: by now the poses are written and the
    // contacts are copied into the tracker.
    Deliver();
}

// Counts each step that exceeded a reserve but logs just the first one of this world. With 1000
// pairs reserved, 1001 broadphase pairs are enough to count.
void WorldImpl::CheckReserves() {
    const int pairs = _broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    const int manifolds = _dispatcher.getNumManifolds();
    const int objects = _world.getNumCollisionObjects();
    const int contactRoom = _solver.ContactRoom();
    const bool over = pairs > _capacity.Pairs || manifolds > _capacity.Pairs || objects > _capacity.Bodies ||
                      contactRoom > std::max(_capacity.Contacts, 0) || _tracker.OutgrewReserve() ||
                      (!_crowdBodies.empty() && _crowd.OutgrewReserve());
    if (!over) return;
    ++s_overReserveSteps;
    if (_reportedOverReserve) return;
    _reportedOverReserve = true;
    Log::Warning("physics: a step outgrew the world's reserves and allocates: " + std::to_string(pairs) +
                 " broadphase pairs and " + std::to_string(manifolds) + " manifolds for " +
                 std::to_string(_capacity.Pairs) + " reserved, " + std::to_string(TouchingPairCount()) +
                 " touching pairs, solver room for " + std::to_string(contactRoom) + " contacts for " +
                 std::to_string(_capacity.Contacts) + " reserved, " + std::to_string(CrowdPairCount()) +
                 " crowd pairs, " + std::to_string(objects) + " objects for " +
                 std::to_string(_capacity.Bodies) +
                 " reserved (reported once per world; the run summary counts such steps)");
}

namespace {

// The per-body passes are bound by memory: each body's state, component, entity and Bullet object
// sit apart. Fetching a few bodies ahead overlaps those loads instead of waiting on each in turn.
constexpr std::size_t kFetchAhead = 8;

// A prefetch is a hint that does not fault, so a useless address costs time at most.
inline void Fetch(const void* p) {
    __builtin_prefetch(p);
}
inline void FetchToWrite(const void* p) {
    __builtin_prefetch(p, 1);
}

/// Where a collision object counts its pose changes: a line of its own, which only setting the
/// pose touches.
struct PoseRevision : btCollisionObject {
    // The member is protected in Bullet. Naming it through the derived type yields a pointer to a
    // member of btCollisionObject, which can then be applied to an object of the base type without
    // a cast.
    static const void* Of(const btCollisionObject& o) { return &(o.*(&PoseRevision::m_updateRevision)); }
};

/// The lines of `t` that position reads and writes touch.
inline void FetchTransform(const Transform& t) {
    // Fetching the first and the last byte covers an object that spans two cache lines.
    const auto* p = reinterpret_cast<const char*>(&t);
    Fetch(p);
    Fetch(p + sizeof(Transform) - 1);
}

}  // namespace

// Fetches at two distances. At i = 20 it asks for the state of body 36 and reads that of body 28,
// which was asked for at i = 12, to fetch the component and transform it points to. Near the end
// of the list, with fewer than nine bodies left to visit, it returns null.
const BodyState* WorldImpl::FetchBodyAhead(std::size_t i) const {
    const std::size_t bodies = _activeBodies.size();
    if (i + 2 * kFetchAhead < bodies) Fetch(_activeBodies[i + 2 * kFetchAhead]);
    if (i + kFetchAhead >= bodies) return nullptr;
    const BodyState& next = *_activeBodies[i + kFetchAhead];
    Fetch(next.Owner);
    FetchTransform(*next.Pose);
    return &next;
}

// Carries the scene's changes into Bullet before the step: layers, poses written by game code and
// the forces gathered since the last step. Bodies and their followers come first, then the
// colliders standing alone.
void WorldImpl::PreStep(float dt) {
    // Layers change seldom and every change is counted: without one, no object's layer moved.
    const std::uint32_t layerChanges = Entity::LayerChanges();
    const bool layersMoved = layerChanges != _seenLayerChanges;
    _seenLayerChanges = layerChanges;
    const std::size_t bodies = _activeBodies.size();
    for (std::size_t i = 0; i < bodies; ++i) {
        if (const BodyState* ahead = FetchBodyAhead(i); ahead) {
            const BodyState& next = *ahead;
            Fetch(reinterpret_cast<const char*>(next.Owner) + sizeof(Rigidbody) - 1);
            // Game code turns its enemies every frame: their poses are set here.
            const btRigidBody& no = *next.Object;
            FetchToWrite(&no.getWorldTransform());
            FetchToWrite(&no.getInterpolationWorldTransform());
            FetchToWrite(PoseRevision::Of(no));
            Fetch(&no.getLinearVelocity());
        }
        BodyState* b = _activeBodies[i];
        Rigidbody& r = *b->Owner;
        btRigidBody& o = *b->Object;
        if (layersMoved) {
            const int layer = r.GetEntity().Layer();
            if (layer != b->Layer) {
                b->Layer = layer;
                SetFilter(o, layer);
                MarkRefresh(o);
            }
        }
        Transform& t = *b->Pose;
        const std::uint32_t changes = t.ChangeCount();
        if (changes != b->SeenChange) {
            // Game code moved it: kinematic bodies sweep there (their velocity follows), dynamic ones
            // are placed there and keep their velocity.
            b->SeenChange = changes;
            const btTransform pose = b->OffsetIdentity ? EntityPose(t) : EntityPose(t) * b->Offset;
            // For a kinematic body Bullet takes the velocity from the gap between the
            // interpolation pose and this one: 0.1 units in a step of 0.02 s make 5 units per
            // second.
            o.setWorldTransform(pose);
            if (!r._kinematic) o.setInterpolationWorldTransform(pose);
        }
        if (!r._kinematic) {
            // Acceleration becomes force through the mass, which Bullet divides out again: force
            // 10, acceleration 2 and mass 5 give 20, so 4 units per second squared.
            const glm::vec3 force = r._force + r._acceleration * r._mass;
            if (!IsZero(force)) o.applyCentralForce(ToBt(force));
            if (!IsZero(r._torque)) o.applyTorque(ToBt(r._torque));
            // Drag 0.5 and a step of 0.02 s multiply the velocity by 1 / 1.01, about 0.99. The
            // factor stays positive for large drags, so the velocity cannot turn round. The forces
            // above wait in Bullet until the step and are not damped here.
            if (r._drag > 0.0f) o.setLinearVelocity(o.getLinearVelocity() * (1.0f / (1.0f + r._drag * dt)));
            if (r._angularDrag > 0.0f)
                o.setAngularVelocity(o.getAngularVelocity() * (1.0f / (1.0f + r._angularDrag * dt)));
            // Added after the drag, so the gain of this step is not damped.
            if (!IsZero(r._angularAcceleration))
                o.setAngularVelocity(o.getAngularVelocity() +
                                     ToBt(r.Masked(r._angularAcceleration * dt, true)));
            // Taken before the crowd's push and the solver change the velocity; ApproachVelocity
            // reports it for contacts.
            b->StepVelocity = ToGlm(o.getLinearVelocity());
        }
        // Cleared for kinematic bodies too, so that forces queued before the switch do not act
        // when the body turns dynamic again.
        r._force = r._acceleration = r._torque = r._angularAcceleration = glm::vec3(0.0f);
        for (Collider* f : b->Followers) {
            ColliderState& s = *f->_state;
            // Uses the body's pose before the step: a dynamic body moves during it, and its
            // followers catch up at the next PreStep.
            s.Object->setWorldTransform(o.getWorldTransform() * s.Offset);
            if (!layersMoved) continue;
            const int fl = f->GetEntity().Layer();
            if (fl != s.Layer) {
                s.Layer = fl;
                SetFilter(*s.Object, fl);
                MarkRefresh(*s.Object);
            }
        }
    }
    const std::size_t colliders = _activeColliders.size();
    for (std::size_t i = 0; i < colliders; ++i) {
        if (i + 2 * kFetchAhead < colliders) Fetch(_activeColliders[i + 2 * kFetchAhead]);
        if (i + kFetchAhead < colliders)
            FetchTransform(_activeColliders[i + kFetchAhead]->EntityPtr->GetTransform());
        ColliderState* s = _activeColliders[i];
        const Collider& c = *s->Owner;
        btRigidBody& o = *s->Object;
        if (layersMoved) {
            const int layer = s->EntityPtr->Layer();
            if (layer != s->Layer) {
                s->Layer = layer;
                SetFilter(o, layer);
                MarkRefresh(o);
            }
        }
        const Transform& t = s->EntityPtr->GetTransform();
        const std::uint32_t changes = t.ChangeCount();
        if (changes == s->SeenChange) continue;
        s->SeenChange = changes;
        // The scale of a collider standing alone is followed here. The new shape needs a new box
        // and new pairs, which the flush before the step supplies.
        if (t.LossyScale() != s->BuiltScale) {
            BuildShape(*s);
            MarkRefresh(o);
        }
        if (!s->Kinematic) {
            // From now on it sweeps from pose to pose, so that what it pushes gets its velocity.
            s->Kinematic = true;
            ApplyColliderFlags(*s);
            // The pose it had so far becomes the start of its first sweep; setWorldTransform below
            // supplies the end.
            o.setInterpolationWorldTransform(o.getWorldTransform());
        }
        o.setWorldTransform(ColliderPose(c));
    }
}

// Pushes crowd bodies apart with a velocity that lasts one step. It gathers the bodies of the
// crowd layers and their obstacles, has _crowd work out an offset for each, and adds that offset
// divided by dt to the velocity; PostStep takes it off again.
void WorldImpl::SeparateCrowds(float dt) {
    // Emptied before the early return, so that PostStep has no push from an older step to undo
    // when there are no crowd layers.
    _crowdBodies.clear();
    const std::uint32_t crowds = Layers::Current().CrowdMask();
    if (crowds == 0) return;
    _crowd.Clear();
    // Bodies of the crowd layers, and the solid kinematic spheres those layers collide with (the
    // hero): the crowd yields to those in the pass too, so that the pass and the physics engine's
    // contacts with them do not push the crowd's front rank back and forth.
    std::uint32_t obstacles = 0;
    for (unsigned layer = 0; layer < static_cast<unsigned>(Layers::kMaxLayers); ++layer)
        if ((crowds >> layer) & 1u) obstacles |= Layers::Current().CollisionMask(static_cast<int>(layer));
    // Crowd layers may collide with each other; they are taken out because their bodies join as
    // members, not as obstacles.
    obstacles &= ~crowds;
    for (BodyState* b : _activeBodies) {
        if (b->Layer < 0 || b->TriggerOnly) continue;
        const std::uint32_t bit = 1u << static_cast<unsigned>(b->Layer);
        const bool member = (crowds & bit) != 0;
        if (!member && !((obstacles & bit) && b->Owner->_kinematic &&
                         b->Object->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE))
            continue;
        const btRigidBody& o = *b->Object;
        const btCollisionShape* shape = o.getCollisionShape();
        if (!shape || shape == &b->Empty) continue;
        const btTransform& pose = o.getWorldTransform();
        btVector3 centre = pose.getOrigin();
        btScalar radius = 0;
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            radius = static_cast<const btSphereShape*>(shape)->getRadius();
        } else {
            // Other shapes keep their bounding sphere's distance.
            btVector3 local;
            shape->getBoundingSphere(local, radius);
            centre = pose * local;
        }
        // Where the body would be after the step (kinematic ones sweep to their transform).
        const bool moves = !o.isStaticOrKinematicObject();
        // The forces from PreStep have not acted yet, hence the extra term: velocity 2,
        // acceleration 10 and dt 0.02 give (2 + 0.2) × 0.02 = 0.044. The linear factor keeps
        // locked axes still. Gravity is not part of the total force at this point.
        const btVector3 at =
            moves ? centre + (o.getLinearVelocity() + o.getTotalForce() * o.getInvMass() * dt) *
                                 o.getLinearFactor() * dt
                  : centre;
        if (!member)
            _crowd.AddObstacle(ToGlm(at), radius);
        else
            _crowd.Add(ToGlm(at), radius, moves ? o.getInvMass() : 0.0f,
                       moves ? ToGlm(o.getLinearFactor()) : glm::vec3(0.0f));
        // One entry for each AddObstacle or Add call, in the same order, because Offset(i) below
        // is matched with _crowdBodies[i].
        _crowdBodies.push_back(b);
    }
    _crowd.Solve();
    const float perSecond = 1.0f / dt;
    for (std::size_t i = 0; i < _crowdBodies.size(); ++i) {
        BodyState& b = *_crowdBodies[i];
        // An offset of 0.01 with a step of 0.02 s becomes a velocity of 0.5, which covers 0.01 in
        // that step.
        b.CrowdPush = _crowd.Offset(static_cast<int>(i)) * perSecond;
        if (!IsZero(b.CrowdPush))
            b.Object->setLinearVelocity(b.Object->getLinearVelocity() + ToBt(b.CrowdPush));
    }
}

// Takes the crowd's push off and writes the poses of dynamic bodies to their transforms. Kinematic
// bodies are skipped, since for them the transform is the source of the pose.
void WorldImpl::PostStep() {
    // The crowd's push moved the bodies apart; it is no velocity of theirs after the step.
    for (BodyState* b : _crowdBodies)
        if (!IsZero(b->CrowdPush)) {
            if (!b->Owner->_kinematic)
                b->Object->setLinearVelocity(b->Object->getLinearVelocity() - ToBt(b->CrowdPush));
            b->CrowdPush = glm::vec3(0.0f);
        }
    const std::size_t bodies = _activeBodies.size();
    for (std::size_t i = 0; i < bodies; ++i) {
        FetchBodyAhead(i);
        BodyState* b = _activeBodies[i];
        Rigidbody& r = *b->Owner;
        if (r._kinematic) continue;
        const btTransform& body = b->Object->getWorldTransform();
        Transform& t = *b->Pose;
        if (b->OffsetIdentity) {
            t.SetPositionAndRotation(ToGlm(body.getOrigin()), ToGlm(body.getRotation()));
        } else {
            // Undoes the product of entity pose and Offset with which EnterBody and PreStep place
            // the body.
            const btTransform pose = body * b->OffsetInverse;
            t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        }
        // The write above counts as a change; storing the new count keeps PreStep from taking it
        // for a move by game code.
        b->SeenChange = t.ChangeCount();
    }
}

// Finds the collider behind a Bullet object. A tag with Single set answers at once; for a compound
// the child index picks from Built, whose order is the one in which SetBodyShape added the
// children. An index out of range, such as -1, falls back to the first collider, and a body
// without colliders gives null.
ColliderState* WorldImpl::StateOf(const btCollisionObject* o, int index) {
    ObjectTag* tag = TagOf(o);
    if (!tag) return nullptr;
    if (tag->Single) return tag->Single;
    if (tag->Kind == TagKind::Collider) return static_cast<ColliderState*>(tag);
    const auto* b = static_cast<const BodyState*>(tag);
    if (b->Built.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(b->Built.size())) return b->Built[0]->_state;
    return b->Built[static_cast<std::size_t>(index)]->_state;
}

Collider* WorldImpl::ColliderOf(const btCollisionObject* o, int index) {
    ColliderState* s = StateOf(o, index);
    return s ? s->Owner : nullptr;
}

glm::vec3 WorldImpl::ApproachVelocity(const btRigidBody& o) {
    // A dynamic body's velocity after the step is what the contact left of it; the one it came in
    // with tells how hard it hit. Kinematic objects report their sweep over the step.
    if (!o.isStaticOrKinematicObject()) return TagOf(&o)->StepVelocity;
    return ToGlm(o.getLinearVelocity());
}

// Caches whether a component on the collider's entity or on its body's entity takes contact
// callbacks. The answer is worked out again when the global count of added components has changed,
// or after Attach or Detach has set ListenSeen to ~0u.
bool WorldImpl::Listening(ColliderState& s) {
    const std::uint32_t added = Entity::ComponentsAdded();
    if (s.ListenSeen == added) return s.Listens;
    s.ListenSeen = added;
    s.Listens = false;
    // Colliders and bodies have the hooks only to close them (empty and final).
    const auto listens = [](const Entity& e) {
        for (const auto& c : e.Components())
            if ((c->Hooks() & Component::kHookContact) && !dynamic_cast<const Collider*>(c.get()) &&
                !dynamic_cast<const Rigidbody*>(c.get()))
                return true;
        return false;
    };
    if (s.EntityPtr) s.Listens = listens(*s.EntityPtr);
    if (!s.Listens && s.BodyOwner) s.Listens = listens(s.BodyOwner->GetEntity());
    return s.Listens;
}

// Copies Bullet's contact points into the tracker, so that callbacks can later change the world
// without disturbing a walk over live manifolds. A manifold without points is passed over, as its
// objects do not touch.
void WorldImpl::CollectContacts() {
    _tracker.Begin();
    _quietPairs = 0;
    const int manifolds = _dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* o0 = static_cast<const btRigidBody*>(m->getBody0());
        const auto* o1 = static_cast<const btRigidBody*>(m->getBody1());
        const ObjectTag* t0 = TagOf(o0);
        const ObjectTag* t1 = TagOf(o1);
        // Most pairs of a crowd are enemies pushing enemies, and no component hears those: they
        // are counted, not snapshotted or delivered.
        if (t0->Single && t1->Single && !Listening(*t0->Single) && !Listening(*t1->Single)) {
            ++_quietPairs;
            continue;
        }
        // Velocities belong to the whole object, so the children of a compound share them.
        const glm::vec3 v0 = ApproachVelocity(*o0);
        const glm::vec3 v1 = ApproachVelocity(*o1);
        ColliderState* last0 = nullptr;
        ColliderState* last1 = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // One collider per object except for compounds, whose points name their child.
            ColliderState* s0 = t0->Single ? t0->Single : StateOf(o0, pt.m_index0);
            ColliderState* s1 = t1->Single ? t1->Single : StateOf(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            // A pair is opened when the colliders differ from those of the previous point, and the
            // points that follow belong to it. Points on children 0, 0 and 1 of a compound open
            // two pairs.
            if (s0 != last0 || s1 != last1) {
                // The object's own copy of key and trigger flag saves a load when it has one collider.
                const ObjectTag& k0 = t0->Single ? *t0 : *s0;
                const ObjectTag& k1 = t1->Single ? *t1 : *s1;
                _tracker.AddPair(s0, k0.Key, s1, k1.Key, k0.SingleTrigger || k1.SingleTrigger, v0, v1);
                last0 = s0;
                last1 = s1;
            }
            TrackedPoint p;
            p.OnA = ToGlm(pt.m_positionWorldOnA);
            p.OnB = ToGlm(pt.m_positionWorldOnB);
            // Bullet's normal on B points from B toward A.
            p.NormalTowardA = ToGlm(pt.m_normalWorldOnB);
            p.Separation = pt.getDistance();
            _tracker.AddPoint(p);
        }
    }
    _tracker.Finish();
}

// Sends each event to side A and then to side B. The guard marks the world as delivering, which
// makes Simulate refuse to run and Unregister keep dead collider states; its destructor ends that
// and frees them, also when a callback throws.
void WorldImpl::Deliver() {
    struct Guard {
        WorldImpl& world;
        const char* step;
        const Component* component;
        explicit Guard(WorldImpl& w)
            : world(w), step(Scene::CurrentStep()), component(Scene::CurrentComponent()) {
            world._delivering = true;
        }
        ~Guard() {
            world._delivering = false;
            world.FreeGraveyard();
            // Left as they are when an exception escapes, so that the frame loop can report them.
            if (std::uncaught_exceptions() == 0) Scene::SetCurrentStep(step, component);
        }
    } guard(*this);
    const std::vector<ContactEvent>& events = _tracker.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        DeliverSide(events[i], true);
        DeliverSide(events[i], false);
    }
    _tracker.Advance();
}

void WorldImpl::FreeGraveyard() {
    for (ColliderState* dead : _graveyard) delete dead;
    _graveyard.clear();
}

// Builds one side's view of a contact and calls the components on the collider's entity, then
// those on its body's entity if that is another one. The keys are checked first, since an earlier
// callback may have released either collider.
void WorldImpl::DeliverSide(const ContactEvent& e, bool sideA) {
    const TrackedPair& p = _tracker.Pair(e);
    ColliderState* self = sideA ? p.A : p.B;
    ColliderState* other = sideA ? p.B : p.A;
    const std::uint32_t selfKey = sideA ? p.KeyA : p.KeyB;
    const std::uint32_t otherKey = sideA ? p.KeyB : p.KeyA;
    if (!Alive(self, selfKey) || !Alive(other, otherKey) || !Listening(*self)) return;
    // Filled in place (only the contacts in use are written): delivery never nests.
    Collision& collision = _collision;
    if (!p.Trigger) {
        collision.ThisCollider = self->Owner;
        collision.OtherCollider = other->Owner;
        collision.OtherEntity = other->EntityPtr;
        collision.OtherRigidbody = other->BodyOwner;
        // The other side's velocity as seen from this one: if A moves at 3 toward a resting B, A
        // is given -3 and B is given 3.
        collision.RelativeVelocity = sideA ? p.VelocityB - p.VelocityA : p.VelocityA - p.VelocityB;
        collision.ContactCount = 0;
        // A contact that ended has no points to show, so the count stays 0 and the tracker is not
        // asked for any.
        if (e.Phase != ContactPhase::Exit) {
            const TrackedPoint* pts = _tracker.Points(e);
            // Points beyond the fixed array are left out.
            collision.ContactCount = std::min(p.PointCount, Collision::kMaxContacts);
            for (int k = 0; k < collision.ContactCount; ++k) {
                ContactPoint& cp = collision.Contacts[k];
                cp.Point = sideA ? pts[k].OnB : pts[k].OnA;
                // Turned round for side B, so that each side gets a normal pointing toward itself.
                cp.Normal = sideA ? pts[k].NormalTowardA : -pts[k].NormalTowardA;
                cp.Separation = pts[k].Separation;
            }
        }
    }
    Entity& entity = *self->EntityPtr;
    CallHooks(entity, e.Phase, p.Trigger, collision, *self, selfKey, *other, otherKey);
    // Then the body that a child collider belongs to.
    if (!Alive(self, selfKey) || !Alive(other, otherKey) || !self->BodyOwner) return;
    Entity& bodyEntity = self->BodyOwner->GetEntity();
    if (&bodyEntity != &entity)
        CallHooks(bodyEntity, e.Phase, p.Trigger, collision, *self, selfKey, *other, otherKey);
}

// The collision is passed on for solid pairs alone. For triggers it is not filled and may hold an
// earlier contact's data, so the hooks get the other collider instead.
void WorldImpl::CallHooks(Entity& entity, ContactPhase phase, bool trigger, const Collision& collision,
                          const ColliderState& self, std::uint32_t selfKey, ColliderState& other,
                          std::uint32_t otherKey) {
    const auto& components = entity.Components();
    // Index loop over the size at entry: a callback may add components.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n; ++i) {
        // First: a callback may have released either side (and with it this entity).
        if (!Alive(&self, selfKey) || !Alive(&other, otherKey) || i >= components.size()) return;
        Component* c = components[i].get();
        // The collider and its body hear nothing of their own contacts (their hooks are the empty
        // ones); skipping them by address spares a load and a call.
        if (c == self.Owner || c == self.BodyOwner || !c->IsActiveAndEnabled()) continue;
        Scene::SetCurrentStep("contact callback", c);
        if (trigger) {
            // Read after the check at the top of the loop, because a state kept in the graveyard
            // has a null Owner.
            Collider& o = *other.Owner;
            switch (phase) {
                case ContactPhase::Enter:
                    c->OnTriggerEnter(o);
                    break;
                case ContactPhase::Stay:
                    c->OnTriggerStay(o);
                    break;
                case ContactPhase::Exit:
                    c->OnTriggerExit(o);
                    break;
            }
        } else {
            switch (phase) {
                case ContactPhase::Enter:
                    c->OnCollisionEnter(collision);
                    break;
                case ContactPhase::Stay:
                    c->OnCollisionStay(collision);
                    break;
                case ContactPhase::Exit:
                    c->OnCollisionExit(collision);
                    break;
            }
        }
    }
}

// Keeps at most one ignored body per collider and removes the old entry before adding the new one.
// It must be called with null before that body's object is deleted, as Unregister(Rigidbody&)
// does.
void WorldImpl::SetIgnored(ColliderState& s, btCollisionObject* body) {
    if (s.Ignored == body || !s.Object) return;
    if (s.Ignored) s.Object->setIgnoreCollisionCheck(s.Ignored, false);
    if (body) s.Object->setIgnoreCollisionCheck(body, true);
    s.Ignored = body;
}

// ---- queries ----

namespace {

/// Where a collision object keeps what a sphere query reads of it (its position, its shape and
/// user pointers), found once by probing an object, so that a query can fetch those cache lines
/// ahead of use. The offsets only steer prefetches: were they wrong, queries would be slower, not
/// wrong.
struct ObjectLines {
    std::size_t Offsets[3] = {};
    // The two pointers are invented values that are stored and compared but not followed; Find
    // looks for their bytes inside the object.
    ObjectLines() {
        btCollisionObject probe;
        auto* shape = reinterpret_cast<btCollisionShape*>(std::uintptr_t{0x5a5a5a50u});
        void* user = reinterpret_cast<void*>(std::uintptr_t{0x3c3c3c30u});
        probe.setCollisionShape(shape);
        probe.setUserPointer(user);
        const auto* base = reinterpret_cast<const unsigned char*>(&probe);
        Offsets[0] = static_cast<std::size_t>(
            reinterpret_cast<const unsigned char*>(&probe.getWorldTransform().getOrigin()) - base);
        Offsets[1] = Find(base, shape);
        Offsets[2] = Find(base, user);
    }
    static std::size_t Find(const unsigned char* base, const void* value) {
        for (std::size_t at = 0; at + sizeof(value) <= sizeof(btCollisionObject); at += alignof(void*))
            if (std::memcmp(base + at, &value, sizeof(value)) == 0) return at;
        // When the value is not found, the prefetch goes to the object's first line instead.
        return 0;
    }
    void Prefetch(const btCollisionObject* o) const {
        const auto* at = reinterpret_cast<const char*>(o);
        for (std::size_t off : Offsets) __builtin_prefetch(at + off);
    }
};

}  // namespace

// Writes up to capacity colliders to the buffer in the order of the walk, not by distance, and
// stops when it is full. Bad arguments throw before Sync; a capacity or mask of 0 still runs Sync
// and then returns 0.
int WorldImpl::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t mask, Collider** buffer,
                             int capacity, bool includeTriggers) {
    if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
    if (capacity > 0 && !buffer) throw NullReferenceError("OverlapSphere: buffer is null");
    if (!(radius >= 0.0f)) throw ArgumentOutOfRangeError("radius");
    Sync();
    if (capacity == 0 || mask == 0) return 0;

    const btVector3 c = ToBt(centre);
    // A query of radius 0 becomes a tiny sphere, with the same lower limit that shapes have.
    const btScalar r = std::max(radius, kMinExtent);
    const btVector3 extent(r, r, r);
    const btVector3 lo = c - extent, hi = c + extent;

    // The work is memory bound: each candidate is a chain of loads (tree node, proxy, object,
    // shape, collider state). So it runs in passes over the whole candidate list, each pass
    // fetching ahead what the next one reads, instead of one candidate at a time.
    //
    // Pass 1: the leaves whose boxes touch the query's box, walking both broadphase trees depth
    // first with the kept stack in the order of the broadphase's own walk (second child first),
    // so that results come in the same order.
    _queryProxies.clear();
    // The stack is shared with FindPairs, which Sync has finished with by now and nothing below
    // calls.
    btNodeStack& stack = _treeStack;
    for (btDbvt& set : _broadphase.m_sets) {
        if (!set.m_root) continue;
        stack.resize(0);
        stack.push_back(set.m_root);
        while (stack.size() > 0) {
            const btDbvtNode* n = stack[stack.size() - 1];
            stack.pop_back();
            const btVector3& nlo = n->volume.Mins();
            const btVector3& nhi = n->volume.Maxs();
            // The comparisons are strict, so boxes that merely touch are kept.
            if (nlo.x() > hi.x() || nhi.x() < lo.x() || nlo.y() > hi.y() || nhi.y() < lo.y() ||
                nlo.z() > hi.z() || nhi.z() < lo.z())
                continue;
            if (n->isinternal()) {
                __builtin_prefetch(n->childs[0]);
                __builtin_prefetch(n->childs[1]);
                stack.push_back(n->childs[0]);
                stack.push_back(n->childs[1]);
            } else {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
                __builtin_prefetch(proxy);
                _queryProxies.push_back(proxy);
            }
        }
    }
    // Pass 2: the layer mask (parked objects have no group, so no mask lets them through).
    static const ObjectLines lines;
    _queryObjects.clear();
    for (const btBroadphaseProxy* proxy : _queryProxies) {
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) continue;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        lines.Prefetch(o);
        _queryObjects.push_back(o);
    }
    // Pass 3: each object's shape and tag.
    for (const btCollisionObject* o : _queryObjects) {
        __builtin_prefetch(o->getCollisionShape());
        __builtin_prefetch(o->getUserPointer());
    }

    // Pass 4: each shape where it is now, in closed form. An object with one collider names it in
    // its tag; a compound's children are marked so that none is reported twice.
    const std::uint32_t stamp = ++_queryStamp;
    int count = 0;
    for (const btCollisionObject* o : _queryObjects) {
        const btCollisionShape& shape = *o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            const int children = compound.getNumChildShapes();
            for (int i = 0; i < children && count < capacity; ++i) {
                if (!SphereTouchesConvex(c, r, *compound.getChildShape(i),
                                         pose * compound.getChildTransform(i)))
                    continue;
                ColliderState* s = StateOf(o, i);
                // The trigger flag is the state's own copy, which Sync renews when the collider is
                // dirty.
                if (!s || s->QueryStamp == stamp || (!includeTriggers && s->SingleTrigger)) continue;
                s->QueryStamp = stamp;
                buffer[count++] = s->Owner;
            }
        } else if (SphereTouchesConvex(c, r, shape, pose)) {
            const ObjectTag* tag = TagOf(o);
            if (tag && tag->SingleCollider && (includeTriggers || !tag->SingleTrigger))
                buffer[count++] = tag->SingleCollider;
        }
        if (count >= capacity) break;
    }
    return count;
}

// Casts a ray and writes either the nearest hit or, with all set, the nearest hits up to capacity
// in order of distance. A direction of zero length or with NaN, and a distance that is not above
// 0, give no hits.
int WorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       std::uint32_t mask, RaycastHit* buffer, int capacity, bool all, bool hitTriggers) {
    if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
    if (capacity > 0 && !buffer) throw NullReferenceError("Raycast: buffer is null");
    Sync();
    const float length = glm::length(direction);
    if (capacity == 0 || mask == 0 || !(length > 1e-12f) || !(maxDistance > 0.0f)) return 0;
    const float distance = std::min(maxDistance, kMaxRayLength);
    // Normalised so that maxDistance and the reported distances are in world units, whatever the
    // length of direction.
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);

    struct Callback final : btCollisionWorld::RayResultCallback {
        std::uint32_t Mask;
        bool Triggers;
        bool All;
        RaycastHit* Buffer;
        int Capacity;
        int Count = 0;
        glm::vec3 Origin, Dir;
        float Length;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // Tests just the object's group, since the ray has no layer of its own; parked objects
            // have group 0 and fail.
            return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & Mask) != 0;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound Bullet passes the child's index in m_triangleIndex; with -1 StateOf
            // takes the tag's single collider or the first one built.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(r.m_collisionObject, index);
            // Returning the unchanged fraction makes Bullet go on as if this hit had not happened.
            if (!c || (!Triggers && c->IsTrigger())) return m_closestHitFraction;
            RaycastHit hit;
            hit.HitCollider = c;
            hit.HitEntity = &c->GetEntity();
            hit.HitRigidbody = c->AttachedRigidbody();
            // A fraction of 0.25 on a ray of length 40 is a distance of 10.
            hit.Distance = r.m_hitFraction * Length;
            hit.Point = Origin + Dir * hit.Distance;
            const btVector3 n =
                normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hit.Normal = ToGlm(n.length2() > 0 ? n.normalized() : n);
            if (!All) {
                m_collisionObject = r.m_collisionObject;
                // Shortens the ray to this hit, so that farther objects are ruled out and a nearer
                // one replaces the entry.
                m_closestHitFraction = r.m_hitFraction;
                Buffer[0] = hit;
                Count = 1;
                return r.m_hitFraction;
            }
            // Keep the nearest `Capacity` hits, sorted.
            int at = Count;
            while (at > 0 && Buffer[at - 1].Distance > hit.Distance) --at;
            // The buffer is full and the new hit is no nearer than those kept.
            if (at >= Capacity) return m_closestHitFraction;
            // With 2, 5 and 9 in a buffer of three and a new hit at 4, at is 1: 5 moves to the
            // last place, 9 drops out and the result is 2, 4, 5. Hits at equal distance keep the
            // order in which they came.
            const int last = std::min(Count, Capacity - 1);
            for (int k = last; k > at; --k) Buffer[k] = Buffer[k - 1];
            Buffer[at] = hit;
            if (Count < Capacity) ++Count;
            m_collisionObject = r.m_collisionObject;
            // The ray is not shortened in this mode, so Bullet goes on reporting farther hits as
            // well.
            return m_closestHitFraction;
        }
    } cb;
    cb.Mask = mask;
    cb.Triggers = hitTriggers;
    cb.All = all;
    cb.Buffer = buffer;
    cb.Capacity = capacity;
    cb.Origin = origin;
    cb.Dir = dir;
    cb.Length = distance;
    _world.rayTest(from, to, cb);
    return cb.Count;
}

}  // namespace vesk::physics_detail
