#pragma once
// Turns mouse, touch or keyboard input into a camera-relative steering direction for the
// controlled blob group, and keeps a smoothed group-centre entity ("Active Blob Group Center")
// for the follow camera.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/pooled_list.h"
#include "platform/scene/component.h"

namespace vesk {

class Entity;
class IBlobSimulationGroup;
class IBlobFollowCamera;

class BlobController final : public Component {
    VESK_COMPONENT(BlobController)
public:
    /// Centres averaged for the group-centre entity.
    static constexpr int kCenterHistory = 30;

    BlobController() = default;
    BlobController(const BlobController& other)
        : Component(other),
          FollowControlledBlob(other.FollowControlledBlob),
          MaxDeviationRatio(other.MaxDeviationRatio),
          FollowCamera(other.FollowCamera) {}

    /// Move the main camera after the controlled group late in each frame.
    bool FollowControlledBlob = false;
    /// Largest drag of the touch stick as a fraction of the screen width.
    float MaxDeviationRatio = 0.2f;
    /// The camera given the group-centre entity; found in the scene at start when not set.
    IBlobFollowCamera* FollowCamera = nullptr;

    /// Called by the group manager each frame (null: no group is controlled).
    void SetBlobGroupToControl(IBlobSimulationGroup* blobGroup);

    glm::vec3 MovementDir() const { return _movementDir; }
    IBlobSimulationGroup* ControlledGroup() const { return _blobGroup; }
    Entity* GroupCenterObject() const { return _blobGroupCenterObject; }
    int CenterHistoryCount() const { return _posList.Count(); }
    /// The touch stick's anchor (screen pixels).
    glm::vec2 StickAnchor() const { return _lastMousePos; }

    /// The stick direction from the held pointer or touch; false when none is held.
    bool CalculateMouseDir(glm::vec2& mouseDir);
    /// The point at height 0 on the main camera's ray through a screen point.
    static glm::vec3 MouseToGround(const glm::vec2& mousePos);

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::CameraFollow; }

private:
    bool _dragging = false;
    glm::vec2 _lastMousePos{0.0f};
    SimplePooledList<glm::vec3> _posList;
    glm::vec3 _movementDir{0.0f};
    IBlobSimulationGroup* _blobGroup = nullptr;
    Entity* _blobGroupCenterObject = nullptr;
};

}  // namespace vesk
