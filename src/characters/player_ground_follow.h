/*
 * Declares a component that listens for the level-ready event and afterwards updates a material
 * property each frame, holding handles to the hero, the renderer and the event handler.
 */
#pragma once
// Tells the ground's material where the hero is ("_Center"), from the level-ready event on.
#include "core/vesk_component.h"
#include "platform/render/property_set.h"
#include "run/i_event_listener.h"

namespace vesk {

class EventHandler;
class PlayerScript;
class MeshRenderer;

class GroundPlayerFollow : public VeskComponent, public IEventListener {
    VESK_COMPONENT(GroundPlayerFollow)
public:
    GroundPlayerFollow() = default;
    // Copies the bases only, so a clone starts unregistered and without a hero, and finds its own
    // renderer in OnCreate.
    GroundPlayerFollow(const GroundPlayerFollow& other) : VeskComponent(other), IEventListener(other) {}

    bool IsInit() const { return _isInit; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLevelReady(const LevelReadyEvent& e) override;

private:
    void Register();

    Handle<EventHandler> _eventHandler;
    Handle<PlayerScript> _playerScript;
    Handle<MeshRenderer> _renderer;
    PropertySet _propertyBlock;
    bool _isInit = false;
    // Set once the listener has been added.
    bool _registered = false;
};

}  // namespace vesk
