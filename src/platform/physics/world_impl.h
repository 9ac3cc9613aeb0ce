#pragma once
// Internal to the physics module: the Bullet side of a scene's world and the state kept for each
// collider and body.
//
// Every collider has a Bullet shape of its own. A collider with no body above it has its own
// Bullet object (mass 0: static until its transform first moves, kinematic from then on). The
// colliders of a Rigidbody make that body's shape: its solid colliders (one directly, several as a
// compound), or its triggers when it has no solid collider; the triggers of a body that has solid
// colliders get objects of their own that follow the body. Structure is resolved lazily: enabling,
// disabling and shape changes mark state dirty, and Sync() settles it before each step and query.
//
// A component registers when it is created, also on an inactive entity: its state, its shape and
// its Bullet object are made then, outside the simulation, and its first activation adds the object
// to the Bullet world (whose broadphase takes its blocks from a reserve, see bullet_setup.h), so
// that the first use of a pooled entity allocates nothing. Objects are never removed from Bullet
// while their component lives: an inactive one is parked (excluded from pairs and queries, not
// simulated).
#include <algorithm>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/bullet_setup.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/crowd_separation.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace vesk::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

enum class TagKind : int { Body = 0, Collider = 1 };

struct ColliderState;

/// Stored as each Bullet object's user pointer. What the contact walk needs of an object is here,
/// next to the kind, so that finding the collider of a contact costs one load per side.
struct ObjectTag {
    explicit ObjectTag(TagKind kind) : Kind(kind) {}
    TagKind Kind;
    bool RefreshPairs = false;  ///< queued to drop and re-find its broadphase pairs
    /// Known to have no broadphase pairs: parked at the last refresh, and parked objects pair with
    /// nothing (false when not known).
    bool NoPairs = false;
    bool SingleTrigger = false;
    /// Contact identity of the object's only collider: a collider's own, renewed at every enable; a
    /// body's is a copy of its single collider's (0 for a compound).
    std::uint32_t Key = 0;
    ColliderState* Single = nullptr;     ///< the object's only collider; null for a compound
    Collider* SingleCollider = nullptr;  ///< its component, for queries (one load fewer)
    glm::vec3 StepVelocity{0.0f};        ///< dynamic bodies: the velocity they entered the last step with
};

/// A collider's Bullet shape, built in place so that rebuilding it (new size or scale) neither
/// allocates nor moves it.
class ShapeSlot {
public:
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { Reset(); }

    btCollisionShape* Get() const { return _shape; }
    void Build(ColliderShape kind, const glm::vec3& dimensions, int axis, const glm::vec3& scale);
    void Reset();

private:
    static constexpr std::size_t kBytes =
        std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape)});
    alignas(16) unsigned char _storage[kBytes];
    btCollisionShape* _shape = nullptr;
};

struct BodyState;

enum class ColliderMode : int { Off = 0, Standalone = 1, InBody = 2, Follower = 3 };

struct ColliderState : ObjectTag {
    explicit ColliderState(Collider& c) : ObjectTag(TagKind::Collider), Owner(&c) {
        Single = this;
        SingleCollider = &c;
    }

    // What every step reads of each standalone collider comes first, next to the tag.
    Collider* Owner;
    btRigidBody* Object = nullptr;  ///< own object, made at registration, in the world once it entered
    std::uint32_t SeenChange = 0;
    int Layer = -1;
    bool Live = false;       ///< own object simulated (standalone or follower)
    bool Kinematic = false;  ///< standalone: its transform has moved since it entered
    ColliderMode Mode = ColliderMode::Off;

    ShapeSlot Shape;
    glm::vec3 BuiltScale{1.0f};
    bool ShapeDirty = true;

    Entity* EntityPtr = nullptr;                      ///< its entity (components never move)
    BodyState* Body = nullptr;                        ///< the body it is attached to
    Rigidbody* BodyOwner = nullptr;                   ///< that body's component
    BodyState* BuiltIn = nullptr;                     ///< the body whose shape holds it
    btTransform Offset = btTransform::getIdentity();  ///< follower: pose in the body's frame
    btCollisionObject* Ignored = nullptr;             ///< follower: its body, which it never pairs with
    bool On = false;  ///< enabled in an active entity (mirrors the component's hooks)

    std::uint32_t QueryStamp = 0;
    /// A component of its entity or of its body's entity has contact hooks (as of ListenSeen).
    bool Listens = false;
    std::uint32_t ListenSeen = ~0u;  ///< Entity::ComponentsAdded() when Listens was found
    int Id = 0;                      ///< registration order
    int ActiveIndex = -1;
    bool Dirty = false;
};

struct BodyState : ObjectTag {
    explicit BodyState(Rigidbody& r) : ObjectTag(TagKind::Body), Owner(&r) {
        Attached.reserve(kColliders);
        Built.reserve(kColliders);
        Followers.reserve(kColliders);
    }
    /// Colliders a body holds without its lists growing.
    static constexpr std::size_t kColliders = 8;

    // What every step reads of each body comes first, next to the tag, so that a step's walk over
    // the bodies touches two cache lines of each instead of four.
    Rigidbody* Owner;
    btRigidBody* Object = nullptr;
    Transform* Pose = nullptr;         ///< its entity's transform (components never move)
    std::vector<Collider*> Followers;  ///< triggers with objects of their own
    std::uint32_t SeenChange = 0;
    int Layer = -1;
    glm::vec3 CrowdPush{0.0f};  ///< the crowd pass's part of the velocity of the step under way
    bool OffsetIdentity = true;
    bool TriggerOnly = false;
    bool Live = false;
    bool Teleport = true;  ///< enters at its transform with the component's velocity

    btCompoundShape* Compound = nullptr;
    btEmptyShape Empty;  ///< the shape of a body without colliders

    std::vector<Collider*> Attached;  ///< colliders whose body this is, by registration order
    std::vector<Collider*> Built;     ///< in the Bullet shape, by child index
    bool BuiltStale = true;

    btTransform Offset = btTransform::getIdentity();  ///< the Bullet body's frame in the entity's
    btTransform OffsetInverse = btTransform::getIdentity();

    int Id = 0;
    int ActiveIndex = -1;
    bool Dirty = false;
    bool InRebuild = false;
};

class WorldImpl {
public:
    WorldImpl(Scene& scene, PhysicsWorld& owner, const PhysicsWorld::Capacity& capacity);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // From the components.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Enabled(Collider& c);
    void Disabled(Collider& c);
    void ShapeChanged(Collider& c);
    void Register(Rigidbody& r);
    void Unregister(Rigidbody& r);
    void Enabled(Rigidbody& r);
    void Disabled(Rigidbody& r);
    void Teleported(Rigidbody& r);
    void ApplyBodySettings(BodyState& b);

    /// Makes the component's Bullet object (and a collider's shape) without adding it to the world.
    void Prepare(Collider& c);
    void Prepare(Rigidbody& r);

    /// Detaches every component; returns those whose entity now lives in another scene.
    void DetachAll(std::vector<Component*>& moved);

    void Simulate(float dt);
    void Sync();

    glm::vec3 Gravity() const { return ToGlm(_world.getGravity()); }
    void SetGravity(const glm::vec3& g);

    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t mask, Collider** buffer,
                      int capacity, bool includeTriggers);
    int Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t mask,
                RaycastHit* buffer, int capacity, bool all, bool hitTriggers);

    int SimulatedCount() const;
    static std::int64_t OverReserveSteps() { return s_overReserveSteps; }
    int TouchingPairCount() const { return _tracker.TouchingCount() + _quietPairs + CrowdPairCount(); }
    /// Touching pairs of crowd bodies that the crowd pass separated in the last step.
    int CrowdPairCount() const { return _crowdBodies.empty() ? 0 : _crowd.TouchingPairs(); }
    std::int64_t StepCount() const { return _steps; }

    /// The collider a contact or hit on this Bullet object (child index for compounds) belongs to.
    static Collider* ColliderOf(const btCollisionObject* o, int index);
    static ColliderState* StateOf(const btCollisionObject* o, int index);
    static bool Alive(const ColliderState* s, std::uint32_t key) { return s && s->Key == key && s->On; }
    /// Whether contacts of this collider reach any component (found again after components were
    /// added anywhere).
    static bool Listening(ColliderState& s);
    static glm::vec3 ApproachVelocity(const btRigidBody& o);

private:
    struct HooksInstaller {
        HooksInstaller() { InstallBulletHooks(); }
    };
    static btDefaultCollisionConstructionInfo ConstructionInfo(const PhysicsWorld::Capacity& c);

    // Structure.
    void MarkDirty(ColliderState& s);
    void MarkDirty(BodyState& b);
    void QueueRebuild(BodyState& b);
    BodyState* FindBody(const Collider& c) const;
    void Attach(ColliderState& s, BodyState& b);
    void Detach(ColliderState& s);
    void BuildShape(ColliderState& s);
    void MakeObject(ColliderState& s);
    void MakeObject(BodyState& b);
    void EnsureObject(ColliderState& s);
    void EnsureObject(BodyState& b);
    void RemoveObject(btRigidBody*& o);
    void EnterStandalone(ColliderState& s);
    void EnterFollower(ColliderState& s, BodyState& b);
    void ParkOwn(ColliderState& s);
    void ParkBody(BodyState& b);
    void RebuildBody(BodyState& b);
    void SetBodyShape(BodyState& b, const std::vector<Collider*>& set);
    void EnterBody(BodyState& b);
    void ApplyColliderFlags(ColliderState& s);
    void SetFilter(btCollisionObject& o, int layer);
    void Park(btRigidBody& o);
    void MarkRefresh(btCollisionObject& o);
    void FlushPairs();
    void FindPairs(btCollisionObject& o);
    void Unrefresh(btCollisionObject* o);
    void SetRefreshMark(const btCollisionObject& o, bool on);

    // Step.
    /// Starts loading the active body a few places after `i` (its state, component and transform)
    /// and the one after that; the body ahead, or null past the end.
    const BodyState* FetchBodyAhead(std::size_t i) const;
    void PreStep(float dt);
    /// Pushes apart the crowd layers' bodies that would overlap after this step (their velocity
    /// for the step gets the push; PostStep takes it out again).
    void SeparateCrowds(float dt);
    void PostStep();
    void CollectContacts();
    void Deliver();
    void FreeGraveyard();
    void DeliverSide(const ContactEvent& e, bool sideA);
    void CallHooks(Entity& entity, ContactPhase phase, bool trigger, const Collision& collision,
                   const ColliderState& self, std::uint32_t selfKey, ColliderState& other,
                   std::uint32_t otherKey);
    void SetIgnored(ColliderState& s, btCollisionObject* body);
    /// After a step: counts (and logs the first time) a step that outgrew the reserves.
    void CheckReserves();

    HooksInstaller _hooks;
    Scene& _scene;
    PhysicsWorld& _owner;
    btDefaultCollisionConfiguration _config;
    ReservingDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btNodeStack _treeStack;  ///< reused by FindPairs and OverlapSphere
    ReservingSolver _solver;
    SingleGroupWorld _world;

    std::uint32_t _queryStamp = 0;  ///< marks the colliders a sphere query has reported

    std::vector<ColliderState*> _colliders;        ///< every registered collider
    std::vector<BodyState*> _bodies;               ///< every registered body
    std::vector<ColliderState*> _activeColliders;  ///< standalone and simulated
    std::vector<BodyState*> _activeBodies;
    std::vector<ColliderState*> _dirtyColliders;
    std::vector<BodyState*> _dirtyBodies;
    std::vector<BodyState*> _rebuild;
    std::vector<btCollisionObject*> _refresh;
    std::vector<std::uint8_t> _refreshMarks;  ///< by broadphase proxy id: queued in _refresh
    std::vector<Collider*> _scratch, _solid, _triggers;
    std::vector<const btBroadphaseProxy*> _queryProxies;  ///< a sphere query's broadphase candidates
    std::vector<const btCollisionObject*> _queryObjects;  ///< those in its layer mask
    std::vector<ColliderState*> _graveyard;               ///< destroyed during delivery, freed after it

    ContactTracker _tracker;
    CrowdSeparation _crowd;
    std::vector<BodyState*> _crowdBodies;  ///< of the step under way, in the pass's order
    Collision _collision;
    std::uint32_t _nextKey = 0;
    int _nextId = 0;
    std::int64_t _steps = 0;
    std::uint32_t _seenLayerChanges = ~0u;  ///< Entity::LayerChanges() at the last step
    int _quietPairs = 0;                    ///< touching pairs of the last step that nothing listens to
    PhysicsWorld::Capacity _capacity;
    bool _reportedOverReserve = false;
    static inline std::int64_t s_overReserveSteps = 0;
    bool _delivering = false;
};

}  // namespace vesk::physics_detail
