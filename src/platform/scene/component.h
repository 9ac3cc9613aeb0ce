#pragma once
// Components: the behaviour attached to entities. Every hook is optional; the scene calls them in
// the frame order (see engine.h). Declare a component with VESK_COMPONENT(Type) in its class body.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/scene/object.h"

namespace vesk {

class Entity;
class Transform;
class Scene;
class CloneMap;
class Collider;
struct Collision;

/// Order of the late steps; within a group components run in creation order.
enum class LateGroup : int {
    EventDelivery = 0,
    HeroAndEffects = 1,
    Default = 2,  ///< types not listed run before the interface
    Interface = 3,
    CameraFollow = 4,
    BlobHandOff = 5,
    BlobRendering = 6,
    FactoryFrameEnd = 7,
};
inline constexpr int kLateGroupCount = 8;

class Component : public Object {
public:
    ~Component() override;

    Entity& GetEntity() const { return *_entity; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its entity active in the hierarchy (and living in a running scene).
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }
    bool Started() const { return _started; }

    virtual const char* TypeName() const = 0;
    /// One address per concrete component type: an exact type test without a cast.
    virtual const void* TypeKey() const = 0;
    /// Which of the per-frame, fixed and late steps the type overrides: the scene lists a
    /// component only for the steps it has, so a pool of idle entities costs those steps nothing.
    static constexpr std::uint8_t kHookUpdate = 1;
    static constexpr std::uint8_t kHookFixed = 2;
    static constexpr std::uint8_t kHookLate = 4;
    /// Any of the contact hooks (collision or trigger enter, stay, exit): the physics world skips
    /// the delivery of contacts that no component on either side listens to.
    static constexpr std::uint8_t kHookContact = 8;
    virtual std::uint8_t Hooks() const = 0;
    virtual LateGroup GetLateGroup() const { return LateGroup::Default; }

    // Lifecycle. OnCreate runs when the component is added or cloned, also on an inactive entity.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    /// The entity survived a scene change and now lives in GetScene(); `previous` is still alive.
    /// Components registered with a per-scene service move their registration here.
    virtual void OnSceneChanged(Scene& /*previous*/) {}

    // Contacts, delivered after each physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// A copy of this component (copy construction). Identity, entity and run state are not copied.
    virtual std::unique_ptr<Component> CloneNew() const = 0;
    /// After a tree is cloned: point references into the source tree at their counterparts.
    /// References outside the tree are kept. Fields listed in the component's field table are
    /// remapped automatically; override for other pointers.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class Entity;
    friend class Scene;
    Entity* _entity = nullptr;
    bool _enabled = true;
    bool _activeAndEnabled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _created = false;
    std::uint64_t _creationOrder = 0;
};

#define VESK_COMPONENT(Type)                                                            \
public:                                                                                 \
    static constexpr const char* StaticTypeName() { return #Type; }                     \
    const char* TypeName() const override { return #Type; }                             \
    static const void* StaticTypeKey() {                                                \
        static const char key = 0;                                                      \
        return &key;                                                                    \
    }                                                                                   \
    const void* TypeKey() const override { return StaticTypeKey(); }                    \
    std::uint8_t Hooks() const override {                                               \
        using Base_ = ::vesk::Component;                                                \
        using Hook_ = void (Base_::*)();                                                \
        using Contact_ = void (Base_::*)(const ::vesk::Collision&);                     \
        using Trigger_ = void (Base_::*)(::vesk::Collider&);                            \
        return static_cast<std::uint8_t>(                                               \
            (std::is_same_v<decltype(&Type::OnUpdate), Hook_> ? 0 : Base_::kHookUpdate) |   \
            (std::is_same_v<decltype(&Type::OnFixedUpdate), Hook_> ? 0 : Base_::kHookFixed) | \
            (std::is_same_v<decltype(&Type::OnLateUpdate), Hook_> ? 0 : Base_::kHookLate) |  \
            (std::is_same_v<decltype(&Type::OnCollisionEnter), Contact_> &&                 \
                     std::is_same_v<decltype(&Type::OnCollisionStay), Contact_> &&          \
                     std::is_same_v<decltype(&Type::OnCollisionExit), Contact_> &&          \
                     std::is_same_v<decltype(&Type::OnTriggerEnter), Trigger_> &&           \
                     std::is_same_v<decltype(&Type::OnTriggerStay), Trigger_> &&            \
                     std::is_same_v<decltype(&Type::OnTriggerExit), Trigger_>               \
                 ? 0                                                                        \
                 : Base_::kHookContact));                                                   \
    }                                                                                   \
    std::unique_ptr<::vesk::Component> CloneNew() const override {                      \
        return std::unique_ptr<::vesk::Component>(new Type(*this));                     \
    }                                                                                   \
                                                                                        \
private:

}  // namespace vesk
