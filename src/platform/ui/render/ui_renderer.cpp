/*
 * Turns the interface's draw list into overlay draws. Install registers a render step that calls
 * Render with the active scene; Render has the list built and passes it to Queue, which fills one
 * mesh per drawable batch and binds the texture returned by Mirror. ListDraws offers the same
 * materials and mirrored textures as prototypes, without a draw list. Both paths share the two
 * materials, which EnsureMaterials must have made first, and the texture map.
 */
#include "platform/ui/render/ui_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_color.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_texture.h"

namespace vesk {

struct UiRenderer::Props {
    PropertySet Set;
};

UiRenderer::UiRenderer() : _props(std::make_unique<Props>()), _alive(std::make_shared<UiRenderer*>(this)) {
    _meshes.reserve(64);
    _textures.reserve(32);
}

// Clearing the shared pointer is what disarms the render step, since the engine may still hold its
// callback.
UiRenderer::~UiRenderer() {
    DrawSources::Remove(this);
    *_alive = nullptr;
}

void UiRenderer::Install(Engine& engine) {
    // Layout before the first drawn frame (input of frame 1) already uses the real screen.
    UiScreen::SetSize({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    DrawSources::Add(this);
    // The callback captures the shared cell and not `this`: the cell outlives the renderer and
    // reads null after its destruction.
    std::shared_ptr<UiRenderer*> alive = _alive;
    engine.AddRenderStep(RenderOrder::Interface, [alive] {
        if (UiRenderer* self = *alive; self && Engine::HasCurrent())
            self->Render(Engine::Current().ActiveScene());
    });
}

// _rgba stands for both materials, as they are made together. While the shader is missing the
// lookup is repeated on later calls, but the error is logged once.
bool UiRenderer::EnsureMaterials() {
    if (_rgba) return true;
    const Shader* shader = Shader::Find("overlay");
    if (!shader) {
        if (!_shaderMissingLogged)
            Log::Error("interface: the overlay shader is missing; the interface is not drawn");
        _shaderMissingLogged = true;
        return false;
    }
    _rgba = std::make_unique<Material>(shader, "ui");
    _alpha = std::make_unique<Material>(shader, "ui-alpha8");
    _alpha->EnableKeyword("ALPHA8");
    return true;
}

// Textures are keyed by the source's id and stay in the map for the renderer's lifetime. They are
// held by unique_ptr, so a returned reference stays valid when the map grows.
const Texture& UiRenderer::Mirror(const UiTexture& src) {
    auto it = _textures.find(src.Id());
    const bool fresh = it == _textures.end();
    if (fresh) {
        auto t = std::make_unique<Texture>(
            src.Width(), src.Height(),
            src.Format() == UiTextureFormat::Alpha8 ? TextureFormat::R8 : TextureFormat::RGBA8);
        t->Filter = FilterMode::Linear;
        t->Wrap = WrapMode::Clamp;
        it = _textures.emplace(src.Id(), std::move(t)).first;
    }
    Texture& dst = *it->second;
    // Interface textures keep row 0 at texture coordinate v = 0, as render textures do, so rows
    // copy over as they are.
    const int rowBytes = src.Width() * src.BytesPerPixel();
    int y0 = 0, rows = 0;
    // A new mirror takes all rows whatever the dirty state, because a source may have been marked
    // clean before it was first seen, as new atlas pages are.
    if (fresh) {
        rows = src.Height();
    } else if (src.Dirty()) {
        y0 = src.DirtyY();
        rows = src.DirtyHeight();
    }
    // Whole rows are copied: with 2048-byte rows, DirtyY 10 and 3 dirty rows, 6144 bytes go from
    // offset 20480 to the same offset in the mirror.
    if (rows > 0) {
        std::memcpy(dst.Bytes().data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(rowBytes),
                    src.Pixels().data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(rowBytes),
                    static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes));
        dst.ApplyRegion(0, y0, src.Width(), rows);
        // The dirty mark lives in the source, so it is cleared only after the rows were copied;
        // otherwise the next call would copy them again.
        const_cast<UiTexture&>(src).ClearDirty();
    }
    return dst;
}

void UiRenderer::ListDraws(Scene&, std::vector<DrawPrototype>& out) {
    if (!EnsureMaterials()) return;
    // One degenerate triangle is enough: it carries the same streams as the meshes filled in
    // Queue, namely positions, texture coordinates, colours and indices.
    if (!_prepareMesh) {
        _prepareMesh = std::make_unique<Mesh>("ui-prepare");
        MeshData& d = _prepareMesh->Data();
        d.vertices.assign(3, glm::vec3(0.0f));
        d.uv.assign(3, glm::vec2(0.0f));
        d.colors.assign(3, glm::vec4(1.0f));
        d.indices = {0, 1, 2};
        _prepareMesh->Apply();
    }
    auto add = [&](const UiTexture& t) {
        DrawPrototype d;
        d.MeshRef = _prepareMesh.get();
        d.MaterialRef = t.Format() == UiTextureFormat::Alpha8 ? _alpha.get() : _rgba.get();
        d.TextureName = "_MainTex";
        d.TextureRef = &Mirror(t);
        d.Overlay = true;
        out.push_back(d);
    };
    add(UiTexture::White());
    const FontLibrary& fonts = FontLibrary::Current();
    for (int i = 0; i < fonts.AlphaAtlas().PageCount(); ++i) add(fonts.AlphaAtlas().Page(i));
    for (int i = 0; i < fonts.ColorAtlas().PageCount(); ++i) add(fonts.ColorAtlas().Page(i));
    UiSprites::Current().ForEach([&](const UiTexture& t) { add(t); });
}

bool UiRenderer::Render(Scene& scene) {
    // Reset before the early returns, so that an empty interface or a missing shader reports 0
    // draws and not the previous frame's count.
    _drawsQueued = 0;
    UiScreen::SetSize({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    UiSystem& ui = UiSystem::Of(scene);
    // The camera is set or cleared before the list is built, so a scene that lost its main camera
    // does not go on using the old matrices.
    if (const Camera* cam = Camera::Main())
        ui.SetWorldCamera(cam->ViewMatrix(), cam->ProjectionMatrix());
    else
        ui.ClearWorldCamera();
    const UiDrawList& list = ui.BuildDrawList();
    // An empty list counts as success and does not look for the shader.
    if (list.Empty()) return true;
    if (!EnsureMaterials()) return false;
    Queue(list);
    return true;
}

void UiRenderer::Queue(const UiDrawList& list) {
    RenderWorld& world = RenderWorld::Of(Engine::Current().ActiveScene());
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    // Counts the meshes used, not the batches: skipped batches take no mesh. Meshes are reused
    // from frame to frame, and the pool grows to the largest number of batches drawn at once.
    std::size_t i = 0;
    for (const UiBatch& b : list.Batches()) {
        if (b.IndexCount == 0 || !b.Texture) continue;
        if (_meshes.size() <= i) {
            // Room for a screenful of texts and panels, so that a batch that grows during play
            // (more hit numbers at once) does not reallocate its streams every few frames.
            constexpr std::size_t kQuads = 1024;
            auto batch = std::make_unique<Mesh>("ui-batch");
            MeshData& reserved = batch->Data();
            reserved.vertices.reserve(kQuads * 4);
            reserved.uv.reserve(kQuads * 4);
            reserved.colors.reserve(kQuads * 4);
            reserved.indices.reserve(kQuads * 6);
            _meshes.push_back(std::move(batch));
        }
        Mesh& mesh = *_meshes[i++];
        mesh.Clear();
        MeshData& d = mesh.Data();
        // The batch's vertices, renumbered from 0.
        std::uint32_t lo = ~0u, hi = 0;
        // Finds the range of vertices the batch refers to. Indices 8, 9, 10, 8, 10, 11 give lo 8
        // and hi 11, so four vertices are copied and the indices become 0, 1, 2, 0, 2, 3. Vertices
        // inside the range are copied even if the batch does not use them.
        for (std::uint32_t k = 0; k < b.IndexCount; ++k) {
            lo = std::min(lo, idx[b.FirstIndex + k]);
            hi = std::max(hi, idx[b.FirstIndex + k]);
        }
        for (std::uint32_t v = lo; v <= hi; ++v) {
            const UiVertex& u = verts[v];
            d.vertices.emplace_back(u.Position, 0.0f);
            d.uv.push_back(u.Uv);
            d.colors.push_back(UnpackColor(u.Color));
        }
        for (std::uint32_t k = 0; k < b.IndexCount; ++k) d.indices.push_back(idx[b.FirstIndex + k] - lo);
        mesh.Apply();
        // One property set serves all batches, so it is emptied and refilled before each draw.
        _props->Set.Clear();
        // Mirroring comes after the list was built, so rows changed while building it still reach
        // the render texture in this frame.
        _props->Set.SetTexture("_MainTex", &Mirror(*b.Texture));
        const Material& m = b.Texture->Format() == UiTextureFormat::Alpha8 ? *_alpha : *_rgba;
        world.DrawOverlay(mesh, m, glm::mat4(1.0f), &_props->Set);
        ++_drawsQueued;
    }
}

}  // namespace vesk
