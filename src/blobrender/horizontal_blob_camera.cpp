/*
 * Moves the camera towards a position derived from its target and the four region boundaries, once
 * per late update. The wanted z comes from world positions, the wanted x from points projected to
 * the camera's height; nothing moves until target and boundaries are set.
 */
#include "blobrender/horizontal_blob_camera.h"

#include <algorithm>
#include <cmath>

#include "core/draw_helper.h"
#include "core/game_utils.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {

float HorizontalBlobCamera::CalculatePos(float minVal, float maxVal, float targetValue, float ratio) {
    const float l = std::abs(maxVal - minVal);
    // Bounds 0 and 10, target 8 and ratio 0.5 give 10 × (0.5 + 0.3 × 0.5) = 6.5.
    return minVal + l * (0.5f + ((targetValue - minVal) / l - 0.5f) * ratio);
}

glm::vec3 HorizontalBlobCamera::GetProjectedPosOnCameraHeight(const glm::vec3& p) const {
    const Transform& t = GetTransform();
    const glm::vec3 f = t.Forward();
    // A level view never reaches another height, so the point stays as it is.
    if (f.y == 0) return p;
    return p + f * (t.Position().y - p.y) / f.y;
}

void HorizontalBlobCamera::OnLateUpdate() {
    if (!_target || !PlayRegionLeftBoundary || !PlayRegionRightBoundary || !PlayRegionNearBoundary ||
        !PlayRegionFarBoundary)
        return;
    Transform& t = GetTransform();
    const float za = PlayRegionRightBoundary->GetTransform().Position().z;
    const float zb = PlayRegionLeftBoundary->GetTransform().Position().z;
    const glm::vec3 target = _target->GetTransform().Position();
    // min and max let the boundaries lie either way round on the axis.
    _targetPos.z = CalculatePos(std::min(za, zb), std::max(za, zb), target.z, CameraZMovementRatio);
    const glm::vec3 projTarget = GetProjectedPosOnCameraHeight(target);
    const glm::vec3 nearP = GetProjectedPosOnCameraHeight(PlayRegionNearBoundary->GetTransform().Position());
    const glm::vec3 farP = GetProjectedPosOnCameraHeight(PlayRegionFarBoundary->GetTransform().Position());
    _targetPos.x = CalculatePos(std::min(nearP.x, farP.x), std::max(nearP.x, farP.x), projTarget.x,
                                CameraXMovementRatio);
    // Taking the current height leaves only x and z to converge.
    _targetPos.y = t.Position().y;
    t.SetPosition(
        GameUtils::Converge(t.Position(), _targetPos, CameraMovementSmoothingConstant * Time::DeltaTime()));
    DrawHelper::DrawPointAsBox(nearP, 1, {0, 0, 1, 1});
    DrawHelper::DrawPointAsBox(farP, 1, {1, 0, 0, 1});
    DrawHelper::DrawPointAsBox(projTarget, 10, {0, 0, 0, 1});
}

}  // namespace vesk
