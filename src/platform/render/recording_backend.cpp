/*
 * Turns the passes of each frame into lists that outlast the frame and can be searched afterwards.
 * BeginFrame has to come first, because it keeps the instance data from which RenderPass cuts each
 * draw's share. RenderPass appends one record for the pass and one per draw, linked both ways by
 * index, and the queries filter those lists. Records pile up over frames until Clear().
 */
#include "platform/render/recording_backend.h"

#include "platform/render/material.h"
#include "platform/scene/entity.h"

namespace vesk {

bool RecordedDraw::HasKeyword(std::string_view keyword) const {
    if (keyword == "INSTANCING_ON") return (Variant & Shader::kInstancingBit) != 0;
    if (keyword == "SHADOWS_ON") return (Variant & Shader::kShadowsBit) != 0;
    if (keyword == "SHADOW_CASTER") return (Variant & Shader::kShadowCasterBit) != 0;
    if (!ShaderRef) return false;
    // Bit i of the variant stands for the shader's keyword at index i, so the third keyword is
    // tested with 1 << 2 = 4.
    const auto& kws = ShaderRef->Keywords();
    for (std::size_t i = 0; i < kws.size(); ++i)
        if (kws[i] == keyword) return (Variant & (1u << i)) != 0;
    return false;
}

void RecordingBackend::BeginFrame(const FrameData& frame) {
    // An overlay-only frame still counts and replaces the instances, but leaves LastFrame alone.
    if (!frame.OverlayOnly) {
        LastFrame = frame;
        // The instance span is only valid during the frame; keep it empty in the copy.
        LastFrame.Instances = {};
    }
    ++FrameCount;
    _instances.assign(frame.Instances.begin(), frame.Instances.end());
}

void RecordingBackend::RenderPass(const CameraPass& pass) {
    RecordedPass rp;
    rp.Kind = pass.Kind;
    rp.CameraRef = pass.CameraRef;
    if (pass.CameraRef) rp.CameraName = pass.CameraRef->GetEntity().Name();
    rp.Target = pass.Target;
    rp.Clear = pass.Clear;
    rp.ClearColor = pass.ClearColor;
    rp.Width = pass.Width;
    rp.Height = pass.Height;
    rp.HasScissor = pass.HasScissor;
    rp.Scissor = pass.Scissor;
    // Taken before the draws are appended: with 5 draws recorded, a pass of 3 gets FirstDraw 5 and
    // the next pass gets 8.
    rp.FirstDraw = static_cast<int>(Draws.size());
    rp.DrawCount = static_cast<int>(pass.Draws.size());
    rp.Frame = FrameCount;
    const int passIndex = static_cast<int>(Passes.size());
    Passes.push_back(rp);
    for (const DrawItem& d : pass.Draws) {
        RecordedDraw r;
        r.Pass = passIndex;
        r.Kind = pass.Kind;
        r.CameraRef = pass.CameraRef;
        r.CameraName = rp.CameraName;
        r.Target = pass.Target;
        r.MeshRef = d.MeshRef;
        r.MaterialRef = d.MaterialRef;
        r.ShaderRef = d.ShaderRef;
        r.Variant = d.Variant;
        r.State = d.State;
        r.Layer = d.Layer;
        r.InstanceCount = static_cast<int>(d.InstanceCount);
        r.Matrix = d.Matrix;
        // A range beyond the frame's instances is not copied: first 10 and count 5 need at least
        // 15 of them. Instances then stays empty while InstanceCount keeps the number asked for.
        if (d.InstanceCount > 0 && d.InstanceFirst + d.InstanceCount <= _instances.size())
            r.Instances.assign(_instances.begin() + d.InstanceFirst,
                               _instances.begin() + d.InstanceFirst + d.InstanceCount);
        r.Values.CopyFrom(d.Props);
        r.HasScissor = d.HasScissor;
        r.Scissor = d.Scissor;
        r.Frame = FrameCount;
        Draws.push_back(std::move(r));
    }
}

// FrameCount and LastFrame are kept, so frame numbers go on rising across clears.
void RecordingBackend::Clear() {
    Passes.clear();
    Draws.clear();
}

// The pointers refer to elements of Draws, so they must not be used after a later RenderPass or
// Clear.
std::vector<const RecordedDraw*> RecordingBackend::DrawsOf(std::string_view name) const {
    std::vector<const RecordedDraw*> out;
    for (const RecordedDraw& d : Draws)
        if (d.Kind == PassKind::Camera && d.CameraName == name) out.push_back(&d);
    return out;
}

std::vector<const RecordedDraw*> RecordingBackend::DrawsWith(const Material* m) const {
    std::vector<const RecordedDraw*> out;
    for (const RecordedDraw& d : Draws)
        if (d.MaterialRef == m) out.push_back(&d);
    return out;
}

std::vector<std::string> RecordingBackend::PassNames() const {
    std::vector<std::string> out;
    for (const RecordedPass& p : Passes)
        out.push_back(p.Kind == PassKind::ShadowMap ? "shadow"
                      : p.Kind == PassKind::Overlay ? "overlay"
                                                    : p.CameraName);
    return out;
}

int RecordingBackend::CountDraws(PassKind kind) const {
    int n = 0;
    // An instanced draw counts once, whatever its InstanceCount.
    for (const RecordedDraw& d : Draws)
        if (d.Kind == kind) ++n;
    return n;
}

}  // namespace vesk
