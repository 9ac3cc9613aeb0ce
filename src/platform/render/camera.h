#pragma once
// A camera component: projection, draw order, culling mask, clear mode, target and replacement
// shader. Cameras render in ascending Depth (ties in creation order) during the render step.
// View conventions: the camera looks along its transform's forward (+z) with its right (+x) to
// the right of the image; screen points are pixels with the origin at the bottom left.
#include <array>
#include <cstdint>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/draw_types.h"
#include "platform/render/ray.h"
#include "platform/scene/component.h"

namespace vesk {

class RenderTarget;
class Shader;

enum class ProjectionMode : int { Perspective = 0, Orthographic = 1 };
/// Color: fill with BackgroundColor; Sky: the sky background; Nothing: keep what is there;
/// DepthOnly: keep the colour, clear the depth.
enum class ClearMode : int { Color = 0, Sky = 1, Nothing = 2, DepthOnly = 3 };

class Camera : public Component {
    VESK_COMPONENT(Camera)
public:
    Camera() = default;

    ProjectionMode Projection = ProjectionMode::Perspective;
    float FieldOfView = 60.0f;      ///< vertical, degrees
    float OrthographicSize = 5.0f;  ///< half the view height in world units
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    /// Draw order: lower renders first.
    float Depth = 0.0f;
    /// Bit i set: entities on layer i are drawn.
    std::uint32_t CullingMask = 0xFFFFFFFFu;
    ClearMode Clear = ClearMode::Sky;
    glm::vec4 BackgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    /// Null: the screen.
    RenderTarget* TargetTexture = nullptr;
    /// The scene's main camera (what game code means by "the main camera").
    bool IsMain = false;
    /// Shadows of the scene's light are drawn into this camera's image.
    bool RenderShadows = true;
    /// When set, the clear and every draw of this camera touch only this rectangle of the target
    /// (pixels, origin at the bottom left): a pass that fills a small part of a large target pays
    /// only for that part.
    bool UseScissor = false;
    PixelRect ScissorRect;

    /// Every object whose shader has tag `tag` with a value the replacement shader also has for it
    /// is drawn with `shader` (keeping its material's values); objects without a match are left
    /// out. An empty tag draws every object with the shader.
    void SetReplacementShader(const Shader* shader, std::string tag);
    void ResetReplacementShader();
    const Shader* ReplacementShader() const { return _replacement; }
    const std::string& ReplacementTag() const { return _replacementTag; }

    /// The size of the target, or of the screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// Pixels (x, y) and the distance in front of the camera along its forward (z).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// As WorldToScreenPoint, with x and y in 0..1 across the image.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The world point at pixel (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through a pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    /// Left, right, bottom, top, near, far; normals point inwards.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    static std::array<Plane, 6> FrustumPlanesOf(const glm::mat4& viewProjection);

    /// Takes every setting of `other` (projection, clipping, order, mask, clear, target,
    /// replacement shader, main flag).
    void CopyFrom(const Camera& other);
    /// A new entity named `name`, child of this camera's entity at its origin (so it follows this
    /// camera), with a camera that copies this one; the copy is not the main camera.
    Camera& CreateFollowingCopy(std::string name);

    /// The scene's main camera: the first active camera with IsMain; null when there is none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
    void OnSceneChanged(Scene& previous) override;

private:
    const Shader* _replacement = nullptr;
    std::string _replacementTag;
};

}  // namespace vesk
