/*
 * Derives matrices, coordinate conversions, picking rays and frustum planes from a camera's
 * transform and projection settings. Matrices and sizes are computed afresh on every call, so a
 * change to the transform, the settings or the target shows in the next result. World points pass
 * through the view-projection matrix to viewport and then pixel coordinates; the way back is
 * solved directly from the camera's axes, and rays build on it. Enabling, disabling and scene
 * changes keep the camera listed in its scene's RenderWorld, which the main camera lookup
 * searches.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace vesk {

// Only the pointer is kept, so the shader must outlive its use here and in cameras that copied it.
void Camera::SetReplacementShader(const Shader* shader, std::string tag) {
    _replacement = shader;
    _replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    _replacement = nullptr;
    _replacementTag.clear();
}

int Camera::PixelWidth() const {
    return TargetTexture ? TargetTexture->Width() : Screen::Width();
}
int Camera::PixelHeight() const {
    return TargetTexture ? TargetTexture->Height() : Screen::Height();
}
// Needs a non-zero target height; the casts keep the division from truncating to an integer.
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's frame with its forward turned into the -z of GL's view space.
    const Transform& t = GetTransform();
    // Entity scale is left out, so scaling the camera's entity does not scale the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The flip must come after the inverse: a point 5 units ahead is at z = 5 in the camera's
    // frame and ends at -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (Projection == ProjectionMode::Orthographic) {
        // OrthographicSize is half the visible height: size 5 at aspect 2 shows an area 20 wide
        // and 10 high.
        const float h = OrthographicSize, w = OrthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return glm::perspective(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    const Transform& t = GetTransform();
    // The returned z is the distance along the camera's forward in world units, negative behind
    // it, not a clip depth.
    const float z = glm::dot(world - t.Position(), t.Forward());
    // In perspective, w is zero for points in the camera's own plane; they get the viewport centre
    // instead of a division by zero.
    if (std::fabs(clip.w) < 1e-20f) return {0.5f, 0.5f, z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

// Inverse of WorldToScreenPoint, with screen.z as distance along forward. At width 800, x = 600
// gives nx = 0.5; with a 90 degree field of view, aspect 2 and z = 10, the point lies 10 units to
// the right.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = GetTransform();
    const float nx = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    if (Projection == ProjectionMode::Orthographic) {
        return t.Position() + t.Right() * (nx * OrthographicSize * Aspect()) +
               t.Up() * (ny * OrthographicSize) + t.Forward() * screen.z;
    }
    const float th = std::tan(glm::radians(FieldOfView) * 0.5f);
    return t.Position() + (t.Right() * (nx * th * Aspect()) + t.Up() * (ny * th) + t.Forward()) * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const Transform& t = GetTransform();
    Ray r;
    if (Projection == ProjectionMode::Orthographic) {
        r.Origin = ScreenToWorldPoint(glm::vec3(screen, NearClipPlane));
        r.Direction = t.Forward();
    } else {
        // The direction runs from the camera through the near-plane point, so NearClipPlane must
        // be positive: at zero the two coincide and there is nothing to normalize.
        r.Origin = ScreenToWorldPoint(glm::vec3(screen, NearClipPlane));
        r.Direction = glm::normalize(r.Origin - t.Position());
    }
    return r;
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
    return ScreenPointToRay(
        {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight())});
}

std::array<Plane, 6> Camera::FrustumPlanesOf(const glm::mat4& m) {
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point p is inside when -w <= x, y, z <= w in clip space; x >= -w becomes dot(r3 + r0, p)
    // >= 0. The order is left, right, bottom, top, near, far, with normals pointing inward.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(raw[i]));
        out[static_cast<std::size_t>(i)].Normal = glm::vec3(raw[i]) / len;
        // Dividing the offset by the same length as the normal keeps the plane in place and makes
        // distances to it true lengths.
        out[static_cast<std::size_t>(i)].Distance = raw[i].w / len;
    }
    return out;
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    return FrustumPlanesOf(ViewProjectionMatrix());
}

// Transform and layer are not copied, but IsMain is.
void Camera::CopyFrom(const Camera& o) {
    Projection = o.Projection;
    FieldOfView = o.FieldOfView;
    OrthographicSize = o.OrthographicSize;
    NearClipPlane = o.NearClipPlane;
    FarClipPlane = o.FarClipPlane;
    Depth = o.Depth;
    CullingMask = o.CullingMask;
    Clear = o.Clear;
    BackgroundColor = o.BackgroundColor;
    TargetTexture = o.TargetTexture;
    IsMain = o.IsMain;
    RenderShadows = o.RenderShadows;
    UseScissor = o.UseScissor;
    ScissorRect = o.ScissorRect;
    _replacement = o._replacement;
    _replacementTag = o._replacementTag;
}

Camera& Camera::CreateFollowingCopy(std::string name) {
    Entity& e = GetScene().CreateEntity(std::move(name), &GetTransform());
    e.SetLayer(GetEntity().Layer());
    Camera& c = e.AddComponent<Camera>();
    c.CopyFrom(*this);
    // Cleared after CopyFrom, which would otherwise leave two main cameras for Main() to choose
    // between.
    c.IsMain = false;
    return c;
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    RenderWorld* w = Engine::Current().ActiveScene().FindService<RenderWorld>();
    if (!w) return nullptr;
    // With several main cameras, the first in the RenderWorld's list wins.
    for (Camera* c : w->Cameras())
        if (c->IsMain) return c;
    return nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Of(GetScene()).Add(this);
}
void Camera::OnDisable() {
    if (RenderWorld* w = GetScene().FindService<RenderWorld>()) w->Remove(this);
}

// GetScene() already returns the new scene here, so the old list is reached through the argument.
void Camera::OnSceneChanged(Scene& previous) {
    if (RenderWorld* w = previous.FindService<RenderWorld>()) w->Remove(this);
    RenderWorld::Of(GetScene()).Add(this);
}

}  // namespace vesk
