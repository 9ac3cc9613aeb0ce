#pragma once
// Keeps its entity (the camera rig) at a fixed offset from the hero, after the hero has moved.
#include <glm/vec3.hpp>

#include "core/vesk_component.h"

namespace vesk {

class PlayerScript;

class PlayerFollower : public VeskComponent {
    VESK_COMPONENT(PlayerFollower)
public:
    PlayerFollower() = default;
    PlayerFollower(const PlayerFollower& other) : VeskComponent(other), offset(other.offset) {}
    LateGroup GetLateGroup() const override { return LateGroup::CameraFollow; }

    glm::vec3 offset{0.0f};

    void OnLateUpdate() override;

private:
    Handle<PlayerScript> _player;
};

}  // namespace vesk
