/*
 * Waits for the level-ready event to name the hero, then passes the hero's position to the
 * ground's renderer every frame. Registration is tried at creation and again at start, and the
 * handler is remembered so that destruction can undo it.
 */
#include "characters/player_ground_follow.h"

#include "characters/player_script.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "run/event_handler.h"

namespace vesk {

void GroundPlayerFollow::OnCreate() {
    _renderer = GetEntity().GetComponent<MeshRenderer>();
    Register();
}

// The handler may be created after the ground; look again at start-up.
void GroundPlayerFollow::OnStart() {
    Register();
}

void GroundPlayerFollow::Register() {
    // The flag keeps the second attempt from adding the same listener twice.
    if (_registered || !GetScene().Running()) return;
    if (EventHandler* handler = GetScene().FindComponent<EventHandler>(true)) {
        handler->AddListener(this);
        _eventHandler = handler;
        _registered = true;
    }
}

void GroundPlayerFollow::OnDestroy() {
    // The handle is empty if no handler was found, and then there is nothing to undo.
    if (EventHandler* handler = _eventHandler.Get()) handler->RemoveListener(this);
}

void GroundPlayerFollow::OnLevelReady(const LevelReadyEvent& e) {
    _playerScript = e.Player;
    _isInit = true;
}

void GroundPlayerFollow::OnUpdate() {
    if (!_isInit) return;
    PlayerScript* player = _playerScript.Get();
    MeshRenderer* renderer = _renderer.Get();
    if (!player || !renderer) return;
    const glm::vec3 p = player->Position();
    _propertyBlock.SetVector("_Center", glm::vec4(p, 0.0f));
    renderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace vesk
