#pragma once
// A camera that follows a target inside a rectangular play region: on each axis it sits at the
// region's centre plus a share of the target's offset from it, and converges there smoothly.
#include <glm/vec3.hpp>

#include "blobs/i_blob_follow_camera.h"
#include "platform/scene/component.h"

namespace vesk {

class HorizontalBlobCamera final : public Component, public IBlobFollowCamera {
    VESK_COMPONENT(HorizontalBlobCamera)
public:
    HorizontalBlobCamera() = default;
    HorizontalBlobCamera(const HorizontalBlobCamera&) = default;

    Entity* PlayRegionLeftBoundary = nullptr;
    Entity* PlayRegionRightBoundary = nullptr;
    Entity* PlayRegionNearBoundary = nullptr;
    Entity* PlayRegionFarBoundary = nullptr;
    float CameraZMovementRatio = 0.5f;
    float CameraXMovementRatio = 0.5f;
    float CameraMovementSmoothingConstant = 4;

    void SetTarget(Entity* target) override { _target = target; }
    Entity* Target() const { return _target; }
    glm::vec3 TargetPos() const { return _targetPos; }

    /// The region's centre plus `ratio` times the target's offset from it. Equal bounds divide by 0.
    static float CalculatePos(float minVal, float maxVal, float targetValue, float ratio);
    /// The point at the camera's height on the line through p along the viewing direction.
    glm::vec3 GetProjectedPosOnCameraHeight(const glm::vec3& p) const;

    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::CameraFollow; }

private:
    glm::vec3 _targetPos{0.0f};
    Entity* _target = nullptr;
};

}  // namespace vesk
