#pragma once
// A backend that keeps every pass and draw it is handed, with copies of the values each draw
// would use, so tests can check draw order, captured values, culling and targets without GL.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_backend.h"

namespace vesk {

struct RecordedPass {
    PassKind Kind = PassKind::Camera;
    const Camera* CameraRef = nullptr;
    std::string CameraName;  ///< the camera's entity name ("" for shadow and overlay passes)
    const RenderTarget* Target = nullptr;
    ClearMode Clear = ClearMode::Nothing;
    glm::vec4 ClearColor{0.0f};
    int Width = 0, Height = 0;
    bool HasScissor = false;
    PixelRect Scissor;
    int FirstDraw = 0;
    int DrawCount = 0;
    int Frame = 0;
};

struct RecordedDraw {
    int Pass = 0;  ///< index into Passes
    PassKind Kind = PassKind::Camera;
    const Camera* CameraRef = nullptr;
    std::string CameraName;
    const RenderTarget* Target = nullptr;
    const Mesh* MeshRef = nullptr;
    const Material* MaterialRef = nullptr;
    const Shader* ShaderRef = nullptr;
    std::uint32_t Variant = 0;
    RenderState State;
    int Layer = 0;
    int InstanceCount = 0;
    glm::mat4 Matrix{1.0f};
    std::vector<InstanceData> Instances;
    PropertySet Values;  ///< the draw's own values as captured
    bool HasScissor = false;
    PixelRect Scissor;
    int Frame = 0;

    bool Instanced() const { return InstanceCount > 0; }
    bool HasKeyword(std::string_view keyword) const;
};

class RecordingBackend : public IRenderBackend {
public:
    void BeginFrame(const FrameData& frame) override;
    void RenderPass(const CameraPass& pass) override;
    void EndFrame() override {}

    /// Everything recorded since the last Clear().
    std::vector<RecordedPass> Passes;
    std::vector<RecordedDraw> Draws;
    /// The frame data of the last camera rendering.
    FrameData LastFrame;
    int FrameCount = 0;
    void Clear();

    /// The draws of the camera passes of the camera whose entity is named `name`, in order.
    std::vector<const RecordedDraw*> DrawsOf(std::string_view cameraName) const;
    std::vector<const RecordedDraw*> DrawsWith(const Material* material) const;
    /// Pass kinds and camera names in order, e.g. "shadow", "Main", "overlay".
    std::vector<std::string> PassNames() const;
    int CountDraws(PassKind kind) const;

private:
    std::vector<InstanceData> _instances;
};

}  // namespace vesk
