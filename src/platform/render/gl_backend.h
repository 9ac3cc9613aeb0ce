#pragma once
// The OpenGL ES 3.0 backend: executes the pipeline's passes on the current GL context (SDL window,
// SDL offscreen, bare EGL). Meshes, textures and targets are uploaded on first use and again when
// their version changes; shader variants are compiled on first use and cached. GL headers stay out
// of this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"

namespace vesk {

class Mesh;
class RenderTarget;
class Texture;

struct GlCounters {
    int DrawCalls = 0;
    int GlCalls = 0;  ///< every GL entry point the backend called
    int ProgramBinds = 0;
    int BufferUploads = 0;
    int MeshBufferAllocations = 0;  ///< mesh buffers made or grown (a rebuild of the same size makes none)
    int TextureUploads = 0;
    int UniformCalls = 0;
    int ProgramLinks = 0;  ///< programs compiled and linked (preparation included)
};

class GlBackend : public IRenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    /// Needs a current OpenGL ES 3.0 (or newer) context; false with the reason when it cannot run.
    /// Must be destroyed while that context is still current.
    bool Initialize(std::string* error = nullptr);
    /// Screen passes draw into `target` instead of the default framebuffer (contexts without one).
    void SetScreenTarget(RenderTarget* target);
    RenderTarget* ScreenTarget() const;

    void BeginFrame(const FrameData& frame) override;
    void RenderPass(const CameraPass& pass) override;
    void EndFrame() override;

    /// The RGBA8 pixels (rows bottom-up) of a target, or of the screen for null (at the size of the
    /// last frame).
    bool ReadPixels(const RenderTarget* target, std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// Compiles one variant now; false with the compiler's log in `error`.
    bool PrepareProgram(const Shader& shader, std::uint32_t variant, std::string* error = nullptr);
    /// The GL texture name of a texture (uploading it first), for code that draws with GL itself.
    unsigned NativeTexture(const Texture& texture);
    /// True when float colour targets can be rendered (EXT_color_buffer_float).
    bool SupportsFloatTargets() const;

    /// Counts since the last ResetCounters().
    const GlCounters& Counters() const;
    void ResetCounters();
    int ProgramCount() const;
    /// Programs linked during ordinary frames since Initialize (not in preparation frames or
    /// PrepareProgram): each one is a compile in the middle of play.
    int ProgramLinksInFrames() const;
    int FailedProgramCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace vesk
