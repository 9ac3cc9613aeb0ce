#pragma once
// What the pipeline hands a backend each frame: the frame's shared data, then one pass per camera
// (and one for the shadow map), then the interface draws. The pipeline has already culled, sorted
// and resolved replacement shaders; a backend only executes (GL) or records (tests).
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/draw_types.h"
#include "platform/render/property_set.h"
#include "platform/render/shader.h"

namespace vesk {

class Material;
class Mesh;
class RenderTarget;

struct DrawItem {
    const Mesh* MeshRef = nullptr;
    const Material* MaterialRef = nullptr;
    /// The shader to draw with (the material's, or the camera's replacement shader).
    const Shader* ShaderRef = nullptr;
    std::uint32_t Variant = 0;  ///< keyword bits, see Shader
    RenderState State;
    glm::mat4 Matrix{1.0f};
    std::uint32_t InstanceFirst = 0;
    std::uint32_t InstanceCount = 0;  ///< 0: a single draw with Matrix
    /// The draw's own values (captured at issue, or the renderer's block).
    PropertyView Props;
    int Layer = 0;
    int Queue = RenderQueue::Geometry;
    float Distance = 0;  ///< from the camera, for sorting
    std::uint32_t Sequence = 0;
    PixelRect Scissor;
    bool HasScissor = false;
};

struct LightData {
    bool Present = false;
    glm::vec3 Direction{0.0f, -1.0f, 0.0f};
    glm::vec4 Color{1.0f};
    float Intensity = 1;
    bool Shadows = false;          ///< a shadow map is drawn this frame
    glm::mat4 ShadowMatrix{1.0f};  ///< world to shadow-map texture space (0..1)
    float ShadowStrength = 0;
    float ShadowBias = 0;
    int ShadowResolution = 1024;
};

struct FrameData {
    int ScreenWidth = 1;
    int ScreenHeight = 1;
    float Time = 0;
    std::span<const InstanceData> Instances;
    LightData Light;
    glm::vec4 Ambient{0.3f};
    glm::vec4 SkyZenith{0.2f};
    glm::vec4 SkyHorizon{0.5f};
    /// The interface step: only an overlay pass follows.
    bool OverlayOnly = false;
    /// A frame of preparation draws made while a scene loads (see RenderPipeline::Prewarm).
    bool Preparing = false;
};

enum class PassKind : int { Camera = 0, ShadowMap = 1, Overlay = 2 };

struct CameraPass {
    PassKind Kind = PassKind::Camera;
    const Camera* CameraRef = nullptr;     ///< null for the shadow and overlay passes
    const RenderTarget* Target = nullptr;  ///< null: the screen (or the shadow map)
    int Width = 1;
    int Height = 1;
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    ClearMode Clear = ClearMode::Nothing;
    glm::vec4 ClearColor{0.0f};
    bool ReceivesShadows = false;
    /// The clear and the draws are limited to this rectangle of the target.
    bool HasScissor = false;
    PixelRect Scissor;
    std::span<const DrawItem> Draws;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void BeginFrame(const FrameData& frame) = 0;
    virtual void RenderPass(const CameraPass& pass) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace vesk
