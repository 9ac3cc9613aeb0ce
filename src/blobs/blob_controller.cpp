/*
 * Each frame the held pointer, or failing that the WASD keys, becomes a unit direction on the
 * ground plane, which is pushed to the current group. SetBlobGroupToControl stores the group that
 * the frame and late steps then use, and repeats the direction so that a newly made group is not
 * left without steering. The same call feeds the centre history, which successive groups share, so
 * a change of group blends into the average.
 */
#include "blobs/blob_controller.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "blobs/blob_script.h"
#include "blobs/i_blob_follow_camera.h"
#include "blobs/i_blob_simulation_group.h"
#include "core/draw_helper.h"
#include "core/game_utils.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {

glm::vec3 Unit(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0 ? v / len : glm::vec3(0.0f);
}

}  // namespace

void BlobController::OnStart() {
    _blobGroupCenterObject = &GetScene().CreateEntity("Active Blob Group Center");
    _posList.Init(kCenterHistory + 1);
    if (!FollowCamera) FollowCamera = GetScene().FindComponent<IBlobFollowCamera>();
}

bool BlobController::CalculateMouseDir(glm::vec2& mouseDir) {
    const Input& input = Input::Current();
    const bool touch = input.TouchCount() > 0;
    if (!touch && !input.GetPointer(0)) {
        _dragging = false;
        mouseDir = glm::vec2(0.0f);
        return false;
    }
    const glm::vec2 pointer = touch ? input.GetTouch(0).position : input.PointerPosition();
    if (!_dragging) {
        // The first held frame puts the anchor under the pointer, so it yields a zero direction
        // but still returns true, which shuts out the keys.
        _lastMousePos = pointer;
        _dragging = true;
    }
    const glm::vec2 delta = pointer - _lastMousePos;
    const float len = glm::length(delta);
    const glm::vec2 unit = len > 0 ? delta / len : glm::vec2(0.0f);
    mouseDir = unit;
    // The anchor trails the pointer at most this far, so turning back takes effect at once.
    const float limit = MaxDeviationRatio * static_cast<float>(Screen::Width());
    // With a width of 1000 and a ratio of 0.2 the limit is 200: a pointer 300 pixels from the
    // anchor pulls it up to 200 behind.
    if (len > limit) _lastMousePos = pointer - unit * limit;
    if (Camera::Main())
        DrawHelper::DrawLine(MouseToGround(_lastMousePos), MouseToGround(pointer), {1, 0, 0, 1});
    return true;
}

glm::vec3 BlobController::MouseToGround(const glm::vec2& mousePos) {
    const Camera* cam = Camera::Main();
    if (!cam) return glm::vec3(0.0f);
    const Ray ray = cam->ScreenPointToRay(mousePos);
    if (ray.Direction.y == 0) return ray.Origin;
    // The height changes by Direction.y per unit of ray, so from height 10 at -0.5 the ray meets
    // height 0 after 20 units.
    return ray.Origin + ray.Direction * (ray.Origin.y / -ray.Direction.y);
}

void BlobController::OnUpdate() {
    _movementDir = glm::vec3(0.0f);
    glm::vec2 d;
    if (CalculateMouseDir(d)) {
        _movementDir = {d.x, 0, d.y};
    } else {
        const Input& input = Input::Current();
        if (input.GetKey(Key::A)) _movementDir += glm::vec3(-1, 0, 0);
        if (input.GetKey(Key::D)) _movementDir += glm::vec3(1, 0, 0);
        if (input.GetKey(Key::W)) _movementDir += glm::vec3(0, 0, 1);
        if (input.GetKey(Key::S)) _movementDir += glm::vec3(0, 0, -1);
    }
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 r = Camera::Main() ? Camera::Main()->GetTransform().Right() : glm::vec3(1, 0, 0);
    // Crossing with up drops the camera's pitch: a camera right of (1, 0, 0) gives fwd (0, 0, 1)
    // and right (1, 0, 0) again. W with D then gives about (0.71, 0, 0.71), no longer than one key
    // alone.
    const glm::vec3 fwd = Unit(glm::cross(r, up));
    const glm::vec3 right = -Unit(glm::cross(fwd, up));
    _movementDir = Unit(_movementDir.x * right + _movementDir.z * fwd);
    if (_blobGroup) _blobGroup->SetMovementForceDir(_movementDir);
}

void BlobController::SetBlobGroupToControl(IBlobSimulationGroup* blobGroup) {
    _blobGroup = blobGroup;
    if (!blobGroup) return;
    blobGroup->SetMovementForceDir(_movementDir);
    const auto& blobs = blobGroup->BlobScripts();
    glm::vec3 c(0.0f);
    for (const BlobScript* b : blobs) c += b->GetTransform().Position();
    if (blobs.Count() > 0) c /= static_cast<float>(blobs.Count());
    _posList.Add(c);
    // The plain centre is used for the first 30 calls with a group; from the 31st the oldest entry
    // goes and the last 30 are averaged.
    if (_posList.Count() > kCenterHistory) {
        _posList.PopFront();
        c = glm::vec3(0.0f);
        for (const glm::vec3& p : _posList) c += p;
        c /= static_cast<float>(_posList.Count());
    }
    if (_blobGroupCenterObject) {
        _blobGroupCenterObject->GetTransform().SetPosition(c);
        if (FollowCamera) FollowCamera->SetTarget(_blobGroupCenterObject);
    }
}

void BlobController::OnLateUpdate() {
    Camera* cam = Camera::Main();
    if (!FollowControlledBlob || !_blobGroup || !cam) return;
    const auto& bodies = _blobGroup->RigidBodies();
    if (bodies.Count() == 0) return;
    glm::vec3 m(0.0f);
    for (const Rigidbody* rb : bodies) m += rb->GetTransform().Position();
    const float n = static_cast<float>(bodies.Count());
    m /= n;
    Transform& t = cam->GetTransform();
    // The distance grows with the square root of the body count: 4 bodies put the camera 20 units
    // back, 9 put it 30.
    const glm::vec3 destination = m - (t.Forward() * 10.0f) * std::sqrt(n);
    t.SetPosition(GameUtils::Converge(t.Position(), destination, Time::DeltaTime() * 5.0f));
}

}  // namespace vesk
