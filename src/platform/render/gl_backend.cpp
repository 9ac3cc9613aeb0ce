/*
 * Turns a frame's camera passes and draw items into OpenGL ES 3.0 calls. Initialize comes first
 * with a context current; then each frame runs BeginFrame, any number of RenderPass calls and
 * EndFrame. Meshes, textures and programs get their GL objects on first use: a slot inside the
 * mesh or texture names its record here, and a changed version number triggers a new upload.
 * Cached bindings and render state skip repeated GL calls, so code that changes GL state directly
 * must also update or forget the matching cache.
 */
#include "platform/render/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/base/log.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_slot.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace vesk {
namespace {

// Takes the counts while no backend is selected, so the pointer below stays valid after a backend
// is destroyed.
GlCounters g_unowned;
// Public methods that make GL calls point this at their own backend's counters first. It is a
// plain global, so backends must not make calls from several threads at once.
GlCounters* g_count = &g_unowned;  // the counters of the backend making calls now
// Counts one GL call, then makes it.
#define VGL(call) (++g_count->GlCalls, call)

// Values the backend supplies itself from the pass, the frame or the draw item. None marks an
// ordinary property; Unknown marks a reserved name without a value here.
enum class Builtin : int {
    None = 0,
    MatrixVP,
    MatrixV,
    MatrixP,
    ObjectToWorld,
    CameraPos,
    CameraRight,
    CameraUp,
    ScreenParams,
    Time,
    LightDir,
    LightColor,
    Ambient,
    ShadowMatrix,
    ShadowMap,
    ShadowParams,
    InverseVP,
    SkyZenith,
    SkyHorizon,
    Unknown,
};

// Maps a uniform's base name to its built-in value. The vk_ prefix is reserved: "vk_Time" gives
// Time, "vk_Foo" gives Unknown and is reported by Reflect, and "Tint" gives None and is looked up
// as a property.
Builtin BuiltinOf(const std::string& n) {
    static const std::pair<const char*, Builtin> table[] = {
        {"vk_MatrixVP", Builtin::MatrixVP},
        {"vk_MatrixV", Builtin::MatrixV},
        {"vk_MatrixP", Builtin::MatrixP},
        {"vk_ObjectToWorld", Builtin::ObjectToWorld},
        {"vk_CameraPos", Builtin::CameraPos},
        {"vk_CameraRight", Builtin::CameraRight},
        {"vk_CameraUp", Builtin::CameraUp},
        {"vk_ScreenParams", Builtin::ScreenParams},
        {"vk_Time", Builtin::Time},
        {"vk_LightDir", Builtin::LightDir},
        {"vk_LightColor", Builtin::LightColor},
        {"vk_Ambient", Builtin::Ambient},
        {"vk_ShadowMatrix", Builtin::ShadowMatrix},
        {"vk_ShadowMap", Builtin::ShadowMap},
        {"vk_ShadowParams", Builtin::ShadowParams},
        {"vk_InverseVP", Builtin::InverseVP},
        {"vk_SkyZenith", Builtin::SkyZenith},
        {"vk_SkyHorizon", Builtin::SkyHorizon},
    };
    for (auto& [name, b] : table)
        if (n == name) return b;
    return n.rfind("vk_", 0) == 0 ? Builtin::Unknown : Builtin::None;
}

// "Blobs[0]" -> "Blobs", "Block.Value" -> "Value".
std::string BaseName(const char* raw) {
    // The bracket is cut first and the block name second, so "Block.Blobs[0]" becomes
    // "Block.Blobs" and then "Blobs".
    std::string n(raw);
    const auto br = n.find('[');
    if (br != std::string::npos) n.resize(br);
    const auto dot = n.rfind('.');
    if (dot != std::string::npos) n = n.substr(dot + 1);
    return n;
}

// Each vertex input has a buffer of its own. Inputs that share a buffer and a stride are merged
// by the GL layer into one binding with offsets that depend on the vertex count, and a software
// driver builds vertex code per layout: with one buffer per input every mesh with the same inputs
// has the same layout, so the code made while a scene is prepared serves all of its meshes.
constexpr int kVertexInputs = 5;
// The per-instance inputs: one vec4 per row of InstanceData from location 8 on. Instanced draws
// switch them on and plain draws of the same mesh switch them off again.
constexpr GLuint kFirstInstanceInput = 8;
// Locations 8 to 12, above the mesh inputs at 0 to 4. The assertion below ties the count to the 80
// bytes of InstanceData, so a new row there needs a new input here.
constexpr GLuint kInstanceInputs = 5;
static_assert(sizeof(InstanceData) == kInstanceInputs * 16, "one vec4 input per row of an instance");

// GL objects of one mesh. Capacities are in bytes and may exceed what is in use, so indexCount,
// not the buffer size, says how much to draw.
struct MeshRec {
    GLuint vao = 0, ibo = 0;
    GLuint vbo[kVertexInputs] = {};
    GLsizeiptr vboCap[kVertexInputs] = {};
    GLsizeiptr iboCap = 0;
    GLsizei indexCount = 0;
    /// The per-instance inputs are switched on in the vertex array (an instanced draw was its last).
    bool instanceInputs = false;
    // False for a record on the free list. Release checks it, so releasing the same index twice
    // does not put it on the list twice.
    bool live = false;
};

// GL objects of one texture or render target; fbo and depth are filled for targets. The size,
// format and sampling fields remember what was last given to GL, so that changes can be noticed.
struct TexRec {
    GLuint tex = 0, fbo = 0, depth = 0;
    int w = 0, h = 0;
    TextureFormat fmt = TextureFormat::RGBA8;
    bool target = false;
    bool live = false;
    // Set when a target could not be made. EnsureTexture then returns null until a new version of
    // the target is uploaded.
    bool failed = false;
    FilterMode filter = FilterMode::Linear;
    WrapMode wrap = WrapMode::Clamp;
};

// One active uniform outside any block. Either builtin names its source or prop holds the property
// id; unit is the texture unit for samplers and -1 for the rest.
struct Uniform {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
    int prop = -1;
    Builtin builtin = Builtin::None;
    int unit = -1;
};

// Where one property goes inside a uniform block. Offset and strides are bytes as reported by the
// driver, so FillBlock follows the real layout instead of assuming one.
struct BlockMember {
    int prop = -1;
    GLenum type = 0;
    GLint size = 1;
    GLint offset = 0;
    GLint arrayStride = 0;
    GLint matrixStride = 0;
};

struct Block {
    GLuint index = 0;
    GLint size = 0;
    std::vector<BlockMember> members;
};

// A linked program with its reflected inputs. A failed one is kept as well, with ok false and id
// 0, so the same shader variant is not compiled again at each draw.
struct Program {
    GLuint id = 0;
    bool ok = false;
    std::vector<Uniform> uniforms;
    std::vector<Block> blocks;
};

// The single texel of the fallback texture: sampling it gives 1 in each channel, so a shader that
// multiplies by a missing texture keeps its colour.
const std::uint8_t kWhite[4] = {255, 255, 255, 255};

GLenum DepthFunc(DepthTest t) {
    switch (t) {
        case DepthTest::LessEqual:
            return GL_LEQUAL;
        case DepthTest::Less:
            return GL_LESS;
        case DepthTest::Always:
            return GL_ALWAYS;
        case DepthTest::Greater:
            return GL_GREATER;
        case DepthTest::GreaterEqual:
            return GL_GEQUAL;
        case DepthTest::Equal:
            return GL_EQUAL;
    }
    return GL_LEQUAL;
}

}  // namespace

// All state of one backend: the resource records, the per-frame buffers, and the cache of what GL
// currently has bound.
struct GlBackend::Impl {
    // Identifies this backend in the slots of meshes and textures. A slot with another owner
    // number is treated as having no GL objects here.
    std::uint32_t serial = 0;
    bool initialized = false;
    bool floatTargets = false;
    GlCounters counters;
    std::vector<MeshRec> meshes;
    // Indices of released records, reused before the vector grows. Records are not erased, because
    // that would shift the indices stored in the slots.
    std::vector<int> freeMeshes;
    std::vector<TexRec> textures;
    std::vector<int> freeTextures;
    std::vector<Program> programs;
    // From shader serial and variant to an index in programs. Entries are not removed, so an index
    // stays valid for the backend's life.
    std::unordered_map<std::uint64_t, int> programIndex;
    int failedPrograms = 0;
    // Programs built while no preparation was running, each of which also logs a warning in
    // GetProgram.
    int linksInFrames = 0;
    bool preparing = false;
    RenderTarget* screenTarget = nullptr;
    // The framebuffer that was bound when Initialize ran. It stands for the screen, since a host
    // may draw its window through a framebuffer other than 0.
    GLint defaultFbo = 0;

    // Frame state.
    FrameData frame;
    GLuint instanceVbo = 0;
    GLsizeiptr instanceCap = 0;
    // One buffer shared by the uniform blocks of all draws. FillBlock writes each block at
    // uboOffset and moves on, so data of earlier draws in the frame is not overwritten.
    GLuint ubo = 0;
    GLsizeiptr uboSize = 0;
    GLsizeiptr uboOffset = 0;
    GLint uboAlign = 256;
    // Scratch memory in which FillBlock builds a block before upload; Reflect grows it to the
    // largest block seen.
    std::vector<std::uint8_t> staging;
    // Bound in place of a texture that is missing, failed, or the target being drawn into.
    GLuint whiteTex = 0;
    // A vertex array without inputs, for the sky, whose triangle has no mesh.
    GLuint emptyVao = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowRes = 0;
    const Shader* sky = nullptr;
    bool skyMissing = false;

    // Pass state.
    const CameraPass* pass = nullptr;
    // The texture the running pass draws into, or null. BindTexture compares against it to prevent
    // sampling a texture while it is being written.
    const Texture* currentTarget = nullptr;
    GLuint boundProgram = 0;
    // All bits set means unknown. Zero cannot serve for that, because it is itself a valid vertex
    // array binding.
    GLuint boundVao = ~0u;
    // False means that GL may differ from `state`, so the next ApplyState sends each setting
    // without comparing.
    bool stateKnown = false;
    RenderState state;
    bool scissorOn = false;

    ~Impl() = default;

    // --- resources -----------------------------------------------------------------------------
    static void ReleaseThunk(void* ctx, GpuKind kind, std::int32_t index) {
        // A plain function for the releaser callback; ctx is the Impl that Initialize registered.
        static_cast<Impl*>(ctx)->Release(kind, index);
    }

    // Frees the GL objects of a mesh or texture record and makes its index reusable. An index out
    // of range or already released does nothing. The GL deletes need this backend's context to be
    // current.
    void Release(GpuKind kind, std::int32_t index) {
        if (kind == GpuKind::Mesh) {
            if (index < 0 || index >= static_cast<int>(meshes.size())) return;
            MeshRec& r = meshes[static_cast<std::size_t>(index)];
            if (!r.live) return;
            // GL may hand out the deleted name again. If the cache kept it, BindVao could skip
            // binding a new vertex array that received the same number.
            if (boundVao == r.vao) boundVao = ~0u;
            VGL(glDeleteVertexArrays(1, &r.vao));
            DeleteBuffers(r);
            // Clears names, capacities and the live flag, so the next user of the index starts
            // with no old sizes and allocates its buffers anew.
            r = MeshRec{};
            freeMeshes.push_back(index);
        } else {
            if (index < 0 || index >= static_cast<int>(textures.size())) return;
            TexRec& r = textures[static_cast<std::size_t>(index)];
            if (!r.live) return;
            DestroyTexture(r);
            r = TexRec{};
            freeTextures.push_back(index);
        }
    }

    static void DeleteBuffers(MeshRec& r) {
        for (GLuint& b : r.vbo)
            if (b) VGL(glDeleteBuffers(1, &b));
        VGL(glDeleteBuffers(1, &r.ibo));
    }

    // Deletes the objects and zeroes their names but keeps size, format and flags, which the
    // caller resets or overwrites. Calling it on an empty record makes no GL calls.
    void DestroyTexture(TexRec& r) {
        if (r.tex) VGL(glDeleteTextures(1, &r.tex));
        if (r.fbo) VGL(glDeleteFramebuffers(1, &r.fbo));
        if (r.depth) VGL(glDeleteRenderbuffers(1, &r.depth));
        r.tex = r.fbo = r.depth = 0;
    }

    // A record index for a new resource: a released one when there is one, else a new record.
    template <class Rec>
    static int TakeRecord(std::vector<Rec>& recs, std::vector<int>& freed) {
        // Growing the vector may move its records, so references into it must be taken after this
        // call, as the callers do.
        if (freed.empty()) {
            recs.emplace_back();
            return static_cast<int>(recs.size()) - 1;
        }
        const int idx = freed.back();
        freed.pop_back();
        return idx;
    }

    // Vertex arrays used for drawing are bound through here so that boundVao stays true; a direct
    // bind must reset the cache, as EndFrame does.
    void BindVao(GLuint vao) {
        if (boundVao == vao) return;
        VGL(glBindVertexArray(vao));
        boundVao = vao;
    }

    // Returns the mesh's record, creating it on first use and uploading when the mesh's version
    // has moved on. The pointer refers into the vector and holds until another mesh record is
    // added.
    MeshRec* EnsureMesh(const Mesh& mesh) {
        GpuSlot& slot = mesh.Gpu();
        if (slot.Owner != serial) {
            slot = GpuSlot{};
            const int idx = TakeRecord(meshes, freeMeshes);
            MeshRec& r = meshes[static_cast<std::size_t>(idx)];
            VGL(glGenVertexArrays(1, &r.vao));
            VGL(glGenBuffers(1, &r.ibo));
            r.live = true;
            slot.Index = idx;
            slot.Owner = serial;
            slot.Version = mesh.Version() - 1;  // force the first upload
        }
        MeshRec& r = meshes[static_cast<std::size_t>(slot.Index)];
        if (slot.Version != mesh.Version()) {
            Upload(mesh, r);
            slot.Version = mesh.Version();
        }
        return &r;
    }

    // Copies vertex and index data into GL buffers and describes them in the mesh's vertex array.
    // With 100 vertices the position, normal, uv, colour and skin inputs take 1200, 1200, 800,
    // 1600 and 1600 bytes.
    void Upload(const Mesh& mesh, MeshRec& r) {
        const MeshData& d = mesh.Data();
        const std::size_t n = d.vertices.size();
        // An optional input counts only when it has exactly one entry per vertex. A shorter array
        // would let the GPU read past its end, so it is treated as absent.
        const bool hasN = d.normals.size() == n && n > 0, hasUV = d.uv.size() == n && n > 0,
                   hasC = d.colors.size() == n && n > 0, hasS = mesh.Skin().size() == n && n > 0;
        const GLsizeiptr sizes[kVertexInputs] = {
            static_cast<GLsizeiptr>(n * 12), hasN ? static_cast<GLsizeiptr>(n * 12) : 0,
            hasUV ? static_cast<GLsizeiptr>(n * 8) : 0, hasC ? static_cast<GLsizeiptr>(n * 16) : 0,
            hasS ? static_cast<GLsizeiptr>(n * 16) : 0};
        const void* data[kVertexInputs] = {d.vertices.data(), d.normals.data(), d.uv.data(), d.colors.data(),
                                           mesh.Skin().data()};
        // The input setup and the index buffer binding below are stored in the bound vertex array,
        // so this mesh's own must be bound before either is touched.
        BindVao(r.vao);
        bool grown = false;
        const GLint comps[kVertexInputs] = {3, 3, 2, 4, 4};
        for (int i = 0; i < kVertexInputs; ++i) {
            if (sizes[i] == 0) {
                // With the array off, the shader reads the constant that BeginFrame set for this
                // location. The buffer is kept for a later upload that has the input again.
                VGL(glDisableVertexAttribArray(static_cast<GLuint>(i)));
                continue;
            }
            if (!r.vbo[i]) VGL(glGenBuffers(1, &r.vbo[i]));
            VGL(glBindBuffer(GL_ARRAY_BUFFER, r.vbo[i]));
            if (sizes[i] > r.vboCap[i]) {
                // Grows by at least half, so a mesh that gains a few vertices at a time does not
                // reallocate at each step: with 800 bytes held and 900 needed, the new capacity is
                // 1200.
                r.vboCap[i] = std::max<GLsizeiptr>(sizes[i], r.vboCap[i] + r.vboCap[i] / 2);
                VGL(glBufferData(GL_ARRAY_BUFFER, r.vboCap[i], nullptr, GL_DYNAMIC_DRAW));
                grown = true;
            }
            VGL(glBufferSubData(GL_ARRAY_BUFFER, 0, sizes[i], data[i]));
            VGL(glEnableVertexAttribArray(static_cast<GLuint>(i)));
            // Stride 0 means tightly packed. The call also records the buffer now bound to
            // GL_ARRAY_BUFFER as the source of this input, so it must follow the bind above.
            VGL(glVertexAttribPointer(static_cast<GLuint>(i), comps[i], GL_FLOAT, GL_FALSE, 0, nullptr));
        }
        if (grown) ++counters.MeshBufferAllocations;
        // Indices are 32 bits wide, which matches GL_UNSIGNED_INT in the draw calls.
        const GLsizeiptr isize = static_cast<GLsizeiptr>(d.indices.size() * 4);
        VGL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo));
        if (isize > r.iboCap) {
            r.iboCap = std::max<GLsizeiptr>(isize, r.iboCap + r.iboCap / 2);
            VGL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, r.iboCap, nullptr, GL_DYNAMIC_DRAW));
            ++counters.MeshBufferAllocations;
        }
        if (isize > 0) VGL(glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, isize, d.indices.data()));
        r.indexCount = static_cast<GLsizei>(d.indices.size());
        ++counters.BufferUploads;
    }

    // Sets filtering and wrapping of the texture bound now. A minifying filter without mipmaps is
    // required, since one level is uploaded and GL's default filter would leave the texture
    // incomplete.
    void ApplySampling(const TexRec& r) {
        const bool floats = r.fmt == TextureFormat::RGBA32F;
        // Full float textures are not filterable in plain ES 3.0, so they get nearest sampling
        // whatever the texture asks for.
        const GLint filter = (floats || r.filter == FilterMode::Nearest) ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = r.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
    }

    // Gives the three GL enums for a format. Both float formats take 32-bit floats as input, so
    // for RGBA16F the driver does the conversion to half floats.
    static void Formats(TextureFormat f, GLint& internal, GLenum& format, GLenum& type) {
        switch (f) {
            case TextureFormat::RGBA8:
                internal = GL_RGBA8, format = GL_RGBA, type = GL_UNSIGNED_BYTE;
                return;
            case TextureFormat::R8:
                internal = GL_R8, format = GL_RED, type = GL_UNSIGNED_BYTE;
                return;
            case TextureFormat::RGBA16F:
                internal = GL_RGBA16F, format = GL_RGBA, type = GL_FLOAT;
                return;
            case TextureFormat::RGBA32F:
                internal = GL_RGBA32F, format = GL_RGBA, type = GL_FLOAT;
                return;
        }
    }

    // The texture counterpart of EnsureMesh: makes the record, uploads on a new version, and
    // returns null for a failed target. The pointer holds until another texture record is added.
    TexRec* EnsureTexture(const Texture& tex) {
        GpuSlot& slot = tex.Gpu();
        if (slot.Owner != serial) {
            slot = GpuSlot{};
            const int idx = TakeRecord(textures, freeTextures);
            textures[static_cast<std::size_t>(idx)].live = true;
            slot.Index = idx;
            slot.Owner = serial;
            slot.Version = tex.Version() - 1;
        }
        TexRec& r = textures[static_cast<std::size_t>(slot.Index)];
        if (slot.Version != tex.Version()) {
            Upload(tex, r);
            // Stored even when the upload failed, so a broken target reports its error once per
            // version and not at each use.
            slot.Version = tex.Version();
        } else if (r.filter != tex.Filter || r.wrap != tex.Wrap) {
            // Sampling settings can change without a new version; then the parameters alone are
            // sent, not the pixels.
            r.filter = tex.Filter;
            r.wrap = tex.Wrap;
            VGL(glBindTexture(GL_TEXTURE_2D, r.tex));
            ApplySampling(r);
        }
        return r.failed ? nullptr : &r;
    }

    // Brings the GL texture up to date in one of three ways: a render target is rebuilt whole, a
    // texture with a new size or format gets new storage, and otherwise just the changed rectangle
    // is copied.
    void Upload(const Texture& tex, TexRec& r) {
        ++counters.TextureUploads;
        GLint internal = GL_RGBA8;
        GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
        Formats(tex.Format(), internal, format, type);
        const bool remake = r.tex == 0 || r.w != tex.Width() || r.h != tex.Height() || r.fmt != tex.Format();
        r.filter = tex.Filter;
        r.wrap = tex.Wrap;
        if (tex.IsRenderTarget()) {
            const auto& rt = static_cast<const RenderTarget&>(tex);
            // A target's old objects go first, since size, format or depth bits may have changed.
            // Its previous image is lost with them.
            DestroyTexture(r);
            r.failed = false;
            r.target = true;
            r.w = tex.Width();
            r.h = tex.Height();
            r.fmt = tex.Format();
            // Checked before any object is made, so a refused target holds no GL names and draws
            // sample the white texture instead.
            if ((r.fmt == TextureFormat::RGBA16F || r.fmt == TextureFormat::RGBA32F) && !floatTargets) {
                Log::Error("render target " + tex.Name + ": float colour targets are not supported here");
                r.failed = true;
                return;
            }
            VGL(glGenTextures(1, &r.tex));
            VGL(glBindTexture(GL_TEXTURE_2D, r.tex));
            // No pixels are given, so the contents are undefined until a pass clears or draws the
            // target.
            VGL(glTexImage2D(GL_TEXTURE_2D, 0, internal, r.w, r.h, 0, format, type, nullptr));
            ApplySampling(r);
            // A target first sampled in the middle of a pass is made then: the pass's framebuffer
            // is bound again afterwards, or the rest of the pass would draw into the new target
            // (and the driver would build the pass's code for that target's format).
            GLint passFbo = 0;
            VGL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &passFbo));
            VGL(glGenFramebuffers(1, &r.fbo));
            VGL(glBindFramebuffer(GL_FRAMEBUFFER, r.fbo));
            VGL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.tex, 0));
            if (rt.DepthBits() > 0) {
                VGL(glGenRenderbuffers(1, &r.depth));
                VGL(glBindRenderbuffer(GL_RENDERBUFFER, r.depth));
                // Requests for 16 bits get a 16-bit depth buffer; any other positive number gets
                // 24 bits.
                VGL(glRenderbufferStorage(GL_RENDERBUFFER,
                                          rt.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                          r.w, r.h));
                VGL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r.depth));
            }
            const GLenum st = VGL(glCheckFramebufferStatus(GL_FRAMEBUFFER));
            if (st != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error("render target " + tex.Name + ": framebuffer incomplete (" + std::to_string(st) +
                           ")");
                r.failed = true;
            }
            VGL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(passFbo)));
            return;
        }
        if (remake) {
            if (!r.tex) VGL(glGenTextures(1, &r.tex));
            r.w = tex.Width();
            r.h = tex.Height();
            r.fmt = tex.Format();
            VGL(glBindTexture(GL_TEXTURE_2D, r.tex));
            // Rows are packed without padding. GL's default alignment of 4 would expect 8 bytes
            // per row for an R8 texture 5 pixels wide, which has 5.
            VGL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
            VGL(glTexImage2D(GL_TEXTURE_2D, 0, internal, r.w, r.h, 0, format, type, tex.Bytes().data()));
            ApplySampling(r);
            return;
        }
        int x, y, w, h;
        tex.DirtyRegion(x, y, w, h);
        // An empty region under a new version means that the extent of the change is unknown, so
        // the whole image is sent.
        if (w <= 0 || h <= 0) x = 0, y = 0, w = r.w, h = r.h;
        VGL(glBindTexture(GL_TEXTURE_2D, r.tex));
        VGL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
        // The source rows are as long as the full texture, not the rectangle, so GL must be told
        // how far to step from one row to the next.
        VGL(glPixelStorei(GL_UNPACK_ROW_LENGTH, r.w));
        const std::size_t bpp = static_cast<std::size_t>(tex.BytesPerPixel());
        // First byte of the rectangle: for a texture 256 wide with 4 bytes per pixel and x = 8, y
        // = 2, this is (2 * 256 + 8) * 4 = 2080.
        const std::uint8_t* src =
            tex.Bytes().data() +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(r.w) + static_cast<std::size_t>(x)) * bpp;
        VGL(glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format, type, src));
        // The row length is context state and would garble the next full upload of a texture with
        // another width.
        VGL(glPixelStorei(GL_UNPACK_ROW_LENGTH, 0));
        const_cast<Texture&>(tex).ClearDirty();
    }

    // --- programs ------------------------------------------------------------------------------
    GLuint Compile(GLenum stage, const std::string& src, std::string& log) {
        // Compiles one stage. On failure the driver's message is appended to log, the shader is
        // deleted and 0 is returned, which GetProgram uses to skip the link.
        GLuint s = VGL(glCreateShader(stage));
        const char* p = src.c_str();
        VGL(glShaderSource(s, 1, &p, nullptr));
        VGL(glCompileShader(s));
        GLint ok = 0;
        VGL(glGetShaderiv(s, GL_COMPILE_STATUS, &ok));
        if (!ok) {
            GLint len = 0;
            VGL(glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len));
            // At least one character, so that data() has room even when the driver reports an
            // empty log.
            std::string l(static_cast<std::size_t>(std::max(len, 1)), '\0');
            VGL(glGetShaderInfoLog(s, len, nullptr, l.data()));
            log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + l;
            VGL(glDeleteShader(s));
            return 0;
        }
        return s;
    }

    // Returns the index of the program for a shader variant, building it on first request. A
    // failed build also returns an index, so callers must check ok. The error text is written by
    // the call that builds, not by later lookups.
    int GetProgram(const Shader& shader, std::uint32_t variant, std::string* error = nullptr) {
        // The serial fills the high 32 bits and the variant the low 32: serial 7 with variant 3
        // gives 0x0000000700000003, so variants of different shaders cannot collide.
        const std::uint64_t key = (static_cast<std::uint64_t>(shader.Serial()) << 32) | variant;
        auto it = programIndex.find(key);
        if (it != programIndex.end()) return it->second;
        Program prog;
        std::string log;
        GLuint vs = Compile(GL_VERTEX_SHADER, shader.Assemble(ShaderStage::Vertex, variant), log);
        GLuint fs =
            vs ? Compile(GL_FRAGMENT_SHADER, shader.Assemble(ShaderStage::Fragment, variant), log) : 0;
        if (vs && fs) {
            ++counters.ProgramLinks;
            // Building outside a preparation stalls the frame, so it is counted and logged with
            // the variant that should have been listed.
            if (!preparing) {
                ++linksInFrames;
                Log::Warning("shader " + shader.Name() + " (variant " + std::to_string(variant) +
                             ") compiled during play: the scene's preparation did not list it");
            }
            prog.id = VGL(glCreateProgram());
            VGL(glAttachShader(prog.id, vs));
            VGL(glAttachShader(prog.id, fs));
            VGL(glLinkProgram(prog.id));
            GLint ok = 0;
            VGL(glGetProgramiv(prog.id, GL_LINK_STATUS, &ok));
            if (!ok) {
                GLint len = 0;
                VGL(glGetProgramiv(prog.id, GL_INFO_LOG_LENGTH, &len));
                std::string l(static_cast<std::size_t>(std::max(len, 1)), '\0');
                VGL(glGetProgramInfoLog(prog.id, len, nullptr, l.data()));
                log += "link: " + l;
                VGL(glDeleteProgram(prog.id));
                prog.id = 0;
            } else {
                prog.ok = true;
                Reflect(prog);
            }
        }
        // After a link the program keeps what it needs. GL delays deletion of a shader still
        // attached to a program until that program is deleted.
        if (vs) VGL(glDeleteShader(vs));
        if (fs) VGL(glDeleteShader(fs));
        if (!prog.ok) {
            ++failedPrograms;
            const std::string msg = "shader " + shader.Name() + " (" + std::to_string(variant) + "): " + log;
            Log::Error(msg);
            if (error) *error = msg;
        }
        // The index is taken before the push and stored for failed programs too, which makes each
        // failure a single event.
        const int idx = static_cast<int>(programs.size());
        programs.push_back(std::move(prog));
        programIndex.emplace(key, idx);
        return idx;
    }

    // Asks the linked program for its blocks and uniforms and resolves each name once, so drawing
    // works with ids, locations and offsets instead of strings.
    void Reflect(Program& prog) {
        GLint count = 0;
        VGL(glGetProgramiv(prog.id, GL_ACTIVE_UNIFORMS, &count));
        GLint blockCount = 0;
        VGL(glGetProgramiv(prog.id, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount));
        prog.blocks.resize(static_cast<std::size_t>(blockCount));
        for (GLint b = 0; b < blockCount; ++b) {
            Block& blk = prog.blocks[static_cast<std::size_t>(b)];
            blk.index = static_cast<GLuint>(b);
            VGL(glGetActiveUniformBlockiv(prog.id, blk.index, GL_UNIFORM_BLOCK_DATA_SIZE, &blk.size));
            // Each block uses its own index as binding point, the same number FillBlock passes to
            // glBindBufferRange.
            VGL(glUniformBlockBinding(prog.id, blk.index, blk.index));
            if (static_cast<std::size_t>(blk.size) > staging.size())
                staging.resize(static_cast<std::size_t>(blk.size));
        }
        // glUniform1i below acts on the program in use. The cache is set along with it, so the
        // draw that triggered the build does not bind the program again.
        VGL(glUseProgram(prog.id));
        boundProgram = prog.id;
        int unit = 0;
        char name[256];
        for (GLint i = 0; i < count; ++i) {
            GLint size = 0;
            GLenum type = 0;
            VGL(glGetActiveUniform(prog.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                                   name));
            GLuint ui = static_cast<GLuint>(i);
            GLint blockIndex = -1;
            VGL(glGetActiveUniformsiv(prog.id, 1, &ui, GL_UNIFORM_BLOCK_INDEX, &blockIndex));
            const std::string base = BaseName(name);
            // Members of a block have no location; they are written through the buffer by offset
            // and are therefore kept apart from the plain uniforms.
            if (blockIndex >= 0) {
                BlockMember m;
                m.prop = ShaderProperty::Id(base);
                m.type = type;
                m.size = size;
                VGL(glGetActiveUniformsiv(prog.id, 1, &ui, GL_UNIFORM_OFFSET, &m.offset));
                VGL(glGetActiveUniformsiv(prog.id, 1, &ui, GL_UNIFORM_ARRAY_STRIDE, &m.arrayStride));
                VGL(glGetActiveUniformsiv(prog.id, 1, &ui, GL_UNIFORM_MATRIX_STRIDE, &m.matrixStride));
                prog.blocks[static_cast<std::size_t>(blockIndex)].members.push_back(m);
                continue;
            }
            Uniform u;
            // The location needs the full name from the driver, while properties and built-ins are
            // matched by the shortened one.
            u.location = VGL(glGetUniformLocation(prog.id, name));
            u.type = type;
            u.size = size;
            u.builtin = BuiltinOf(base);
            if (u.builtin == Builtin::Unknown)
                Log::Warning("shader uniform " + base + " is not a known built-in value");
            if (u.builtin == Builtin::None) u.prop = ShaderProperty::Id(base);
            if (type == GL_SAMPLER_2D) {
                // Units are handed out in the order of the active samplers. The number is stored
                // in the program once, so draws just bind textures to that unit.
                u.unit = unit++;
                VGL(glUniform1i(u.location, u.unit));
            }
            prog.uniforms.push_back(u);
        }
    }

    // --- drawing -------------------------------------------------------------------------------
    void ApplyState(const RenderState& s, bool overlay) {
        // Consecutive items with equal state cost nothing here. Otherwise only the parts that
        // differ are sent, or all of them when the GL state is not known.
        if (stateKnown && s == state) return;
        const RenderState old = state;
        const bool first = !stateKnown;
        state = s;
        stateKnown = true;
        if (first || s.Blend != old.Blend) {
            if (s.Blend == BlendMode::Opaque) {
                VGL(glDisable(GL_BLEND));
            } else {
                VGL(glEnable(GL_BLEND));
                switch (s.Blend) {
                    case BlendMode::Alpha:
                        // Alpha has its own source factor of one, so coverage adds up in the
                        // target: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                        VGL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                                GL_ONE_MINUS_SRC_ALPHA));
                        break;
                    case BlendMode::Additive:
                        VGL(glBlendFunc(GL_SRC_ALPHA, GL_ONE));
                        break;
                    case BlendMode::Premultiplied:
                        VGL(glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
                        break;
                    case BlendMode::Opaque:
                        break;
                }
            }
        }
        if (first || s.Cull != old.Cull) {
            if (s.Cull == CullMode::Off) {
                VGL(glDisable(GL_CULL_FACE));
            } else {
                VGL(glEnable(GL_CULL_FACE));
                VGL(glCullFace(s.Cull == CullMode::Back ? GL_BACK : GL_FRONT));
            }
        }
        if (first || s.ZTest != old.ZTest) {
            // The test stays enabled even when it should pass for each pixel, because GL does not
            // write depth while the depth test is disabled.
            VGL(glEnable(GL_DEPTH_TEST));
            VGL(glDepthFunc(overlay ? GL_ALWAYS : DepthFunc(s.ZTest)));
        }
        if (first || s.ZWrite != old.ZWrite) VGL(glDepthMask(s.ZWrite ? GL_TRUE : GL_FALSE));
        if (first || s.ColorWrite != old.ColorWrite) {
            const GLboolean c = s.ColorWrite ? GL_TRUE : GL_FALSE;
            VGL(glColorMask(c, c, c, c));
        }
    }

    // The value of a property for a draw: its own set, then the material, globals, shader defaults.
    static const PropertyEntry* Lookup(int id, const DrawItem& d, const float*& data) {
        // Searched in this order and the first hit wins, so a value set on the draw hides the
        // material's, and the shader's default applies last. Without a material its place is taken
        // by an empty view.
        const PropertyView views[4] = {d.Props,
                                       d.MaterialRef ? d.MaterialRef->Values().View() : PropertyView(),
                                       Shader::Globals().View(), d.ShaderRef->Defaults().View()};
        for (const PropertyView& v : views)
            if (const PropertyEntry* e = v.Find(id)) {
                data = v.Data(*e);
                return e;
            }
        return nullptr;
    }

    // Binds a texture to a unit, or the white one when there is none, when it could not be made,
    // or when the pass is drawing into it; reading and writing one texture at once is undefined in
    // GL.
    void BindTexture(int unit, const Texture* tex) {
        GLuint name = whiteTex;
        if (tex && tex != currentTarget) {
            if (TexRec* r = EnsureTexture(*tex)) name = r->tex;
        }
        VGL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
        VGL(glBindTexture(GL_TEXTURE_2D, name));
    }

    // Sends a built-in value, taken from the running pass, the frame or the item's matrix. It
    // needs `pass` to be set, so it can run only inside RenderPass.
    void SetBuiltin(const Uniform& u, const DrawItem& d) {
        const CameraPass& p = *pass;
        auto vec = [&](const glm::vec4& v) { VGL(glUniform4fv(u.location, 1, glm::value_ptr(v))); };
        auto mat = [&](const glm::mat4& m) {
            VGL(glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m)));
        };
        ++counters.UniformCalls;
        switch (u.builtin) {
            case Builtin::MatrixVP:
                mat(p.ViewProjection);
                break;
            case Builtin::MatrixV:
                mat(p.View);
                break;
            case Builtin::MatrixP:
                mat(p.Projection);
                break;
            case Builtin::ObjectToWorld:
                mat(d.Matrix);
                break;
            case Builtin::CameraPos:
                vec(glm::vec4(p.Position, 1));
                break;
            case Builtin::CameraRight:
                vec(glm::vec4(p.Right, 0));
                break;
            case Builtin::CameraUp:
                vec(glm::vec4(p.Up, 0));
                break;
            case Builtin::ScreenParams:
                // Size in pixels and one texel: a pass of 800 by 600 gives 800, 600, 0.00125 and
                // about 0.00167.
                vec({static_cast<float>(p.Width), static_cast<float>(p.Height),
                     1.0f / static_cast<float>(p.Width), 1.0f / static_cast<float>(p.Height)});
                break;
            case Builtin::Time:
                vec({frame.Time, std::sin(frame.Time), std::cos(frame.Time), 1.0f / 30.0f});
                break;
            case Builtin::LightDir:
                vec(glm::vec4(frame.Light.Direction, 0));
                break;
            case Builtin::LightColor:
                // Without a light the colour is zero and the ambient case below gives full white
                // instead, so a scene with no light is not black.
                vec(frame.Light.Present ? glm::vec4(glm::vec3(frame.Light.Color) * frame.Light.Intensity, 1)
                                        : glm::vec4(0));
                break;
            case Builtin::Ambient:
                vec(frame.Light.Present ? frame.Ambient : glm::vec4(1));
                break;
            case Builtin::ShadowMatrix:
                mat(frame.Light.ShadowMatrix);
                break;
            case Builtin::ShadowMap:
                VGL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit)));
                // The white texture stands in while there is no shadow map, since a sampler always
                // needs something valid bound.
                VGL(glBindTexture(GL_TEXTURE_2D, (frame.Light.Shadows && shadowTex) ? shadowTex : whiteTex));
                break;
            case Builtin::ShadowParams:
                // Strength, bias and the size of a shadow map texel. Strength is 0 when shadows
                // are off, and max avoids dividing by zero before the first map exists.
                vec({frame.Light.Shadows ? frame.Light.ShadowStrength : 0.0f, frame.Light.ShadowBias,
                     1.0f / static_cast<float>(std::max(shadowRes, 1)), 0.0f});
                break;
            case Builtin::InverseVP:
                mat(glm::inverse(p.ViewProjection));
                break;
            case Builtin::SkyZenith:
                vec(frame.SkyZenith);
                break;
            case Builtin::SkyHorizon:
                vec(frame.SkyHorizon);
                break;
            case Builtin::None:
            case Builtin::Unknown:
                break;
        }
    }

    // Sends one plain uniform. A sampler is bound even when the property is missing, so that it
    // does not keep the texture of an earlier draw.
    void SetUniform(const Uniform& u, const DrawItem& d) {
        if (u.builtin != Builtin::None) {
            SetBuiltin(u, d);
            return;
        }
        const float* v = nullptr;
        const PropertyEntry* e = Lookup(u.prop, d, v);
        if (u.type == GL_SAMPLER_2D) {
            BindTexture(u.unit, e && e->Type == PropertyType::Texture ? e->Tex : nullptr);
            return;
        }
        if (!e || e->Type == PropertyType::Texture) return;  // unset values keep what GL holds
        ++counters.UniformCalls;
        // The smaller of the two lengths: a shader array of 8 fed from 20 stored values takes the
        // first 8, and one fed from 3 leaves the rest untouched.
        const GLsizei n = std::min<GLsizei>(u.size, e->Count);
        float tmp[16];
        switch (u.type) {
            case GL_FLOAT:
                if (e->Type == PropertyType::Int) {
                    int iv;
                    // Integers are stored as their raw bits in the float storage, so they are
                    // copied out by bytes; reading the slot as a float would give a meaningless
                    // number.
                    std::memcpy(&iv, v, sizeof iv);
                    VGL(glUniform1f(u.location, static_cast<float>(iv)));
                } else if (e->Type == PropertyType::FloatArray || e->Type == PropertyType::Float) {
                    VGL(glUniform1fv(u.location, n, v));
                } else {
                    VGL(glUniform1f(u.location, v[0]));
                }
                break;
            case GL_INT:
            case GL_BOOL: {
                int iv;
                if (e->Type == PropertyType::Int)
                    std::memcpy(&iv, v, sizeof iv);
                else
                    iv = static_cast<int>(v[0]);
                VGL(glUniform1i(u.location, iv));
                break;
            }
            case GL_FLOAT_VEC2:
                // A value with fewer components than the uniform is not sent, which prevents
                // reading past the end of the stored entry.
                if (PropertyTypeFloats(e->Type) >= 2) VGL(glUniform2f(u.location, v[0], v[1]));
                break;
            case GL_FLOAT_VEC3:
                if (PropertyTypeFloats(e->Type) >= 3) VGL(glUniform3f(u.location, v[0], v[1], v[2]));
                break;
            case GL_FLOAT_VEC4:
                if (PropertyTypeFloats(e->Type) == 4)
                    VGL(glUniform4fv(u.location, n, v));
                else if (e->Type == PropertyType::Float)
                    VGL(glUniform4f(u.location, v[0], v[0], v[0], v[0]));
                break;
            case GL_FLOAT_MAT4:
                if (PropertyTypeFloats(e->Type) == 16) VGL(glUniformMatrix4fv(u.location, n, GL_FALSE, v));
                break;
            case GL_FLOAT_MAT3:
                if (PropertyTypeFloats(e->Type) == 16) {
                    // Takes the upper left 3 by 3 part of a column-major 4 by 4 matrix: column 1
                    // comes from v[4] to v[6] and lands in tmp[3] to tmp[5].
                    for (int c = 0; c < 3; ++c)
                        for (int r = 0; r < 3; ++r) tmp[c * 3 + r] = v[c * 4 + r];
                    VGL(glUniformMatrix3fv(u.location, 1, GL_FALSE, tmp));
                }
                break;
            default:
                break;
        }
    }

    // Builds one uniform block in staging, appends it to the shared buffer and binds that range
    // for the coming draw. Values are resolved in the same order as for plain uniforms.
    void FillBlock(const Block& b, const DrawItem& d) {
        std::uint8_t* dst = staging.data();
        // Clearing first makes a property without a value read as zero, and not as what the
        // previous block left in staging.
        std::memset(dst, 0, static_cast<std::size_t>(b.size));
        for (const BlockMember& m : b.members) {
            const float* v = nullptr;
            const PropertyEntry* e = Lookup(m.prop, d, v);
            if (!e || e->Type == PropertyType::Texture) continue;
            const int n = std::min<int>(m.size, e->Count);
            const int per = PropertyTypeFloats(e->Type);
            std::uint8_t* at = dst + m.offset;
            // GL reports an array stride of 0 for a member that is not an array; it has one
            // element then, so the substitute of 16 does not move anything.
            const int stride = m.arrayStride > 0 ? m.arrayStride : 16;
            switch (m.type) {
                case GL_FLOAT:
                case GL_INT:
                case GL_BOOL:
                    for (int i = 0; i < n; ++i) {
                        if (m.type == GL_FLOAT) {
                            float f;
                            if (e->Type == PropertyType::Int) {
                                int iv;
                                std::memcpy(&iv, v + i, sizeof iv);
                                f = static_cast<float>(iv);
                            } else {
                                // Takes the first component of each stored value: with four floats
                                // per value, element 2 comes from v[8].
                                f = v[i * per];
                            }
                            std::memcpy(at + i * stride, &f, 4);
                        } else {
                            int iv;
                            if (e->Type == PropertyType::Int)
                                std::memcpy(&iv, v + i, sizeof iv);
                            else
                                iv = static_cast<int>(v[i * per]);
                            std::memcpy(at + i * stride, &iv, 4);
                        }
                    }
                    break;
                case GL_FLOAT_VEC4:
                    if (per != 4) break;
                    // At a stride of 16 the vectors lie next to each other, as in the source, so
                    // one copy does for the whole array.
                    if (stride == 16)
                        std::memcpy(at, v, static_cast<std::size_t>(n) * 16);
                    else
                        for (int i = 0; i < n; ++i) std::memcpy(at + i * stride, v + i * 4, 16);
                    break;
                case GL_FLOAT_MAT4: {
                    if (per != 16) break;
                    // Two steps are needed: ms from column to column and as from matrix to matrix.
                    // With ms = 16 and no array stride, as is 64.
                    const int ms = m.matrixStride > 0 ? m.matrixStride : 16;
                    const int as = m.arrayStride > 0 ? m.arrayStride : 4 * ms;
                    for (int i = 0; i < n; ++i)
                        for (int c = 0; c < 4; ++c) std::memcpy(at + i * as + c * ms, v + i * 16 + c * 4, 16);
                    break;
                }
                default:
                    break;
            }
        }
        GLsizeiptr size = b.size;
        // When the block does not fit in the rest, the buffer gets fresh storage and writing
        // restarts at 0. Draws already issued keep reading the old storage, so the GPU need not be
        // waited for.
        if (uboOffset + size > uboSize) {
            VGL(glBindBuffer(GL_UNIFORM_BUFFER, ubo));
            VGL(glBufferData(GL_UNIFORM_BUFFER, uboSize, nullptr, GL_STREAM_DRAW));
            uboOffset = 0;
        }
        VGL(glBindBuffer(GL_UNIFORM_BUFFER, ubo));
        VGL(glBufferSubData(GL_UNIFORM_BUFFER, uboOffset, size, dst));
        VGL(glBindBufferRange(GL_UNIFORM_BUFFER, b.index, ubo, uboOffset, size));
        // Rounds up to the alignment GL demands for range offsets: with 256, a block of 100 bytes
        // advances by 256 and one of 300 by 512.
        uboOffset += (size + uboAlign - 1) / uboAlign * uboAlign;
        ++counters.BufferUploads;
    }

    // Issues one item: program, mesh, state, scissor, uniforms, vertex array, then the draw. Items
    // without mesh, shader, indices or a working program are skipped.
    void Draw(const DrawItem& d) {
        if (!d.MeshRef || !d.ShaderRef) return;
        if (d.MeshRef->Data().indices.empty()) return;
        const int pi = GetProgram(*d.ShaderRef, d.Variant);
        // This reference and the mesh pointer below stay valid through the draw, because setting
        // uniforms may add texture records but no programs or meshes.
        const Program& prog = programs[static_cast<std::size_t>(pi)];
        if (!prog.ok) return;
        MeshRec* mr = EnsureMesh(*d.MeshRef);
        if (boundProgram != prog.id) {
            VGL(glUseProgram(prog.id));
            boundProgram = prog.id;
            ++counters.ProgramBinds;
        }
        ApplyState(d.State, pass->Kind == PassKind::Overlay);
        // The switch is sent on a change, but the rectangle is sent for each scissored item, since
        // two in a row may differ.
        if (d.HasScissor != scissorOn) {
            scissorOn = d.HasScissor;
            if (scissorOn)
                VGL(glEnable(GL_SCISSOR_TEST));
            else
                VGL(glDisable(GL_SCISSOR_TEST));
        }
        if (scissorOn) VGL(glScissor(d.Scissor.X, d.Scissor.Y, d.Scissor.Width, d.Scissor.Height));
        for (const Uniform& u : prog.uniforms) SetUniform(u, d);
        for (const Block& b : prog.blocks) FillBlock(b, d);
        BindVao(mr->vao);
        const GLenum mode = d.MeshRef->Topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
        if (d.InstanceCount > 0) {
            // A range beyond the frame's instances draws nothing, as the vertex inputs would read
            // past the uploaded data.
            if (d.InstanceFirst + d.InstanceCount > frame.Instances.size()) return;
            VGL(glBindBuffer(GL_ARRAY_BUFFER, instanceVbo));
            // Byte offset of the first instance, set anew for each draw: for InstanceFirst = 10 it
            // is 800, and input 10 (a = 2) starts at 832.
            const std::uintptr_t base = static_cast<std::uintptr_t>(d.InstanceFirst) * sizeof(InstanceData);
            for (GLuint a = 0; a < kInstanceInputs; ++a) {
                const GLuint input = kFirstInstanceInput + a;
                VGL(glEnableVertexAttribArray(input));
                VGL(glVertexAttribPointer(input, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                          reinterpret_cast<const void*>(base + a * 16)));
                // Divisor 1 advances the input once per instance rather than once per vertex.
                VGL(glVertexAttribDivisor(input, 1));
            }
            mr->instanceInputs = true;
            VGL(glDrawElementsInstanced(mode, mr->indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(d.InstanceCount)));
        } else {
            // Per-instance inputs left on by an instanced draw of the same mesh would make another
            // vertex layout (and the driver's code for it) for the plain draw.
            if (mr->instanceInputs) {
                for (GLuint a = 0; a < kInstanceInputs; ++a)
                    VGL(glDisableVertexAttribArray(kFirstInstanceInput + a));
                mr->instanceInputs = false;
            }
            VGL(glDrawElements(mode, mr->indexCount, GL_UNSIGNED_INT, nullptr));
        }
        ++counters.DrawCalls;
    }

    // Picks the framebuffer of a pass, making it if needed. ok is separate from the result because
    // 0 is a valid framebuffer; when it is false the pass must be skipped.
    GLuint PassFramebuffer(const CameraPass& p, bool& ok) {
        ok = true;
        if (p.Kind == PassKind::ShadowMap) {
            EnsureShadowMap(p.Width);
            return shadowFbo;
        }
        // The pass's own target comes first, then the screen target when one is set, and last the
        // framebuffer found at start.
        const Texture* target = p.Target ? static_cast<const Texture*>(p.Target) : screenTarget;
        if (target) {
            TexRec* r = EnsureTexture(*target);
            if (!r) {
                ok = false;
                return 0;
            }
            currentTarget = target;
            return r->fbo;
        }
        return static_cast<GLuint>(defaultFbo);
    }

    // Makes the square depth texture for shadows, or replaces it when the resolution changes. The
    // framebuffer object is kept and just gets the new texture attached.
    void EnsureShadowMap(int res) {
        if (shadowFbo && shadowRes == res) return;
        if (shadowTex) VGL(glDeleteTextures(1, &shadowTex));
        if (!shadowFbo) VGL(glGenFramebuffers(1, &shadowFbo));
        VGL(glGenTextures(1, &shadowTex));
        VGL(glBindTexture(GL_TEXTURE_2D, shadowTex));
        VGL(glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, res, res, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        VGL(glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo));
        VGL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0));
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour output and reading are switched off. Both are
        // state of this framebuffer and need no repeat at each pass.
        VGL(glDrawBuffers(1, &none));
        VGL(glReadBuffer(GL_NONE));
        shadowRes = res;
    }

    // Fills the background using the "sky" shader, or the horizon colour if the library has none.
    // RenderPass has opened the write masks before, which the plain clear depends on.
    void DrawSky(const CameraPass& p) {
        if (!sky && !skyMissing) {
            sky = ShaderLibrary::Current().Find("sky");
            // A failed search is remembered, so the library is asked once and not at each sky
            // clear.
            skyMissing = sky == nullptr;
        }
        if (!sky) {
            VGL(glClearColor(frame.SkyHorizon.r, frame.SkyHorizon.g, frame.SkyHorizon.b, 1.0f));
            VGL(glClear(GL_COLOR_BUFFER_BIT));
            return;
        }
        const int pi = GetProgram(*sky, 0);
        const Program& prog = programs[static_cast<std::size_t>(pi)];
        if (!prog.ok) return;
        if (boundProgram != prog.id) {
            VGL(glUseProgram(prog.id));
            boundProgram = prog.id;
        }
        ApplyState(sky->DefaultState(), false);
        // An item with just a shader: no material or mesh, so values come from the built-ins, the
        // globals and the shader's defaults.
        DrawItem d;
        d.ShaderRef = sky;
        for (const Uniform& u : prog.uniforms) SetUniform(u, d);
        (void)p;
        BindVao(emptyVao);
        // Three vertices with no input arrays, so the shader has to derive their positions itself.
        VGL(glDrawArrays(GL_TRIANGLES, 0, 3));
        ++counters.DrawCalls;
    }
};

// Makes no GL calls, so a backend can be constructed before a context exists. The new serial keeps
// it from using slots filled by another backend.
GlBackend::GlBackend() : _impl(std::make_unique<Impl>()) {
    _impl->serial = GpuResources::NewOwnerSerial();
    g_count = &_impl->counters;
}

GlBackend::~GlBackend() {
    Impl& m = *_impl;
    // Comes first, so that a mesh or texture dying later does not call into this object.
    GpuResources::ClearReleaser(m.serial);
    // Nothing was created in GL without Initialize, and there may be no context, so no GL call is
    // made. Otherwise the context must still be current here.
    if (!m.initialized) {
        if (g_count == &m.counters) g_count = &g_unowned;
        return;
    }
    g_count = &m.counters;
    for (auto& r : m.meshes)
        if (r.live) {
            VGL(glDeleteVertexArrays(1, &r.vao));
            Impl::DeleteBuffers(r);
        }
    for (auto& r : m.textures)
        if (r.live) m.DestroyTexture(r);
    for (auto& p : m.programs)
        if (p.id) VGL(glDeleteProgram(p.id));
    if (m.instanceVbo) VGL(glDeleteBuffers(1, &m.instanceVbo));
    if (m.ubo) VGL(glDeleteBuffers(1, &m.ubo));
    if (m.whiteTex) VGL(glDeleteTextures(1, &m.whiteTex));
    if (m.emptyVao) VGL(glDeleteVertexArrays(1, &m.emptyVao));
    if (m.shadowTex) VGL(glDeleteTextures(1, &m.shadowTex));
    if (m.shadowFbo) VGL(glDeleteFramebuffers(1, &m.shadowFbo));
    if (g_count == &m.counters) g_count = &g_unowned;
}

// Checks the context and creates the objects shared by all draws. On false nothing has been
// created in GL and the releaser is not registered.
bool GlBackend::Initialize(std::string* error) {
    Impl& m = *_impl;
    g_count = &m.counters;
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        if (error) *error = "no current OpenGL context";
        return false;
    }
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        if (error)
            *error = std::string("OpenGL ES 3.0 is needed; the context is ") +
                     reinterpret_cast<const char*>(version);
        return false;
    }
#ifdef __EMSCRIPTEN__
    m.floatTargets = false;
#else
    // Desktop GL can render to float colour formats; on ES it depends on the extension.
    m.floatTargets = epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
#endif
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m.defaultFbo);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &m.uboAlign);
    if (m.uboAlign <= 0) m.uboAlign = 256;
    VGL(glGenBuffers(1, &m.instanceVbo));
    VGL(glGenBuffers(1, &m.ubo));
    // 4 MiB: at an alignment of 256 this holds 16384 blocks of up to 256 bytes before FillBlock
    // starts over.
    m.uboSize = 4 << 20;
    VGL(glBindBuffer(GL_UNIFORM_BUFFER, m.ubo));
    VGL(glBufferData(GL_UNIFORM_BUFFER, m.uboSize, nullptr, GL_STREAM_DRAW));
    VGL(glGenTextures(1, &m.whiteTex));
    VGL(glBindTexture(GL_TEXTURE_2D, m.whiteTex));
    VGL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite));
    // One level exists and GL's default filter expects mipmaps, so without this line the texture
    // would be incomplete and not read as white.
    VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    VGL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    VGL(glGenVertexArrays(1, &m.emptyVao));
    m.staging.resize(16384);
    m.programs.reserve(64);
    m.initialized = true;
    // Registered last, once the backend can handle a release.
    GpuResources::SetReleaser(m.serial, &m, &Impl::ReleaseThunk);
    return true;
}

void GlBackend::SetScreenTarget(RenderTarget* target) {
    _impl->screenTarget = target;
}
RenderTarget* GlBackend::ScreenTarget() const {
    return _impl->screenTarget;
}
bool GlBackend::SupportsFloatTargets() const {
    return _impl->floatTargets;
}
const GlCounters& GlBackend::Counters() const {
    return _impl->counters;
}
void GlBackend::ResetCounters() {
    // Resets the values in place, so g_count may keep pointing here.
    _impl->counters = GlCounters{};
}
int GlBackend::ProgramCount() const {
    return static_cast<int>(_impl->programs.size());
}
int GlBackend::ProgramLinksInFrames() const {
    return _impl->linksInFrames;
}
int GlBackend::FailedProgramCount() const {
    return _impl->failedPrograms;
}

// Takes over the frame's data, forgets cached GL state, and uploads the instances of all passes at
// once; draws then pick their range by offset.
void GlBackend::BeginFrame(const FrameData& frame) {
    Impl& m = *_impl;
    g_count = &m.counters;
    m.frame = frame;
    m.preparing = frame.Preparing;
    // Other code may have used the context since the last frame, so nothing remembered about it is
    // relied on.
    m.stateKnown = false;
    m.boundVao = ~0u;
    m.boundProgram = 0;
    // Values of vertex inputs a mesh does not provide.
    VGL(glVertexAttrib4f(1, 0, 1, 0, 0));
    VGL(glVertexAttrib4f(2, 0, 0, 0, 0));
    VGL(glVertexAttrib4f(3, 1, 1, 1, 1));
    VGL(glVertexAttrib4f(4, 0, 0, 1, 0));
    if (!frame.Instances.empty()) {
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(frame.Instances.size() * sizeof(InstanceData));
        VGL(glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo));
        if (bytes > m.instanceCap) {
            // At least doubles when it must grow: with room for 10 instances (800 bytes) and 12
            // needed (960), the new capacity is 1600.
            m.instanceCap = std::max<GLsizeiptr>(bytes, m.instanceCap * 2);
        }
        // Orphan and refill: the previous frame's draws may still read the old contents.
        VGL(glBufferData(GL_ARRAY_BUFFER, m.instanceCap, nullptr, GL_STREAM_DRAW));
        VGL(glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.Instances.data()));
        ++m.counters.BufferUploads;
    }
    m.uboOffset = 0;
}

// Draws one pass: choose the framebuffer, clear, then issue the items in the given order. If the
// target cannot be made, the pass is left out.
void GlBackend::RenderPass(const CameraPass& p) {
    Impl& m = *_impl;
    g_count = &m.counters;
    // Points at the caller's pass while the items are drawn; SetBuiltin and Draw read it.
    m.pass = &p;
    m.currentTarget = nullptr;
    bool ok = true;
    const GLuint fbo = m.PassFramebuffer(p, ok);
    if (!ok) return;
    VGL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    VGL(glViewport(0, 0, p.Width, p.Height));
    // A scissor left on by the last item of the previous pass would limit the clear below.
    if (m.scissorOn) {
        VGL(glDisable(GL_SCISSOR_TEST));
        m.scissorOn = false;
    }
    // Front faces wind clockwise in world and shadow passes and counter-clockwise in the overlay,
    // which decides what culling removes.
    VGL(glFrontFace(p.Kind == PassKind::Overlay ? GL_CCW : GL_CW));
    // Clearing needs every write mask on.
    if (p.Clear != ClearMode::Nothing) {
        VGL(glDepthMask(GL_TRUE));
        VGL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
        // The masks were changed without ApplyState, so its record no longer matches and the next
        // draw must send the full state.
        m.stateKnown = false;
        switch (p.Clear) {
            case ClearMode::Color:
                VGL(glClearColor(p.ClearColor.r, p.ClearColor.g, p.ClearColor.b, p.ClearColor.a));
                VGL(glClearDepthf(1.0f));
                VGL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
                break;
            case ClearMode::Sky:
                VGL(glClearDepthf(1.0f));
                VGL(glClear(GL_DEPTH_BUFFER_BIT));
                m.DrawSky(p);
                break;
            case ClearMode::DepthOnly:
                VGL(glClearDepthf(1.0f));
                VGL(glClear(GL_DEPTH_BUFFER_BIT));
                break;
            case ClearMode::Nothing:
                break;
        }
    }
    if (p.Kind == PassKind::ShadowMap) {
        // Slope-scaled offset against shadow acne on the casters themselves.
        VGL(glEnable(GL_POLYGON_OFFSET_FILL));
        VGL(glPolygonOffset(1.5f, 2.0f));
    }
    for (const DrawItem& d : p.Draws) {
        if (p.Kind == PassKind::ShadowMap) {
            // A copy, because the pass is const. Writing depth without colour is forced whatever
            // the material asks for, as a shadow map holds depth alone.
            DrawItem c = d;
            c.State.ColorWrite = false;
            c.State.ZWrite = true;
            if (c.State.Blend != BlendMode::Opaque) continue;  // see-through surfaces cast no shadow
            m.Draw(c);
        } else {
            m.Draw(d);
        }
    }
    // The offset must not leak into later passes, where it would shift the depth of normal
    // surfaces.
    if (p.Kind == PassKind::ShadowMap) VGL(glDisable(GL_POLYGON_OFFSET_FILL));
    m.pass = nullptr;
}

// Returns the context to neutral bindings and open write masks for other users of it, and drops
// the caches that these direct calls made stale.
void GlBackend::EndFrame() {
    Impl& m = *_impl;
    g_count = &m.counters;
    VGL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m.defaultFbo)));
    VGL(glBindVertexArray(0));
    VGL(glUseProgram(0));
    VGL(glDisable(GL_SCISSOR_TEST));
    VGL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    VGL(glDepthMask(GL_TRUE));
    m.boundVao = ~0u;
    m.boundProgram = 0;
    m.scissorOn = false;
    m.stateKnown = false;
    m.preparing = false;
    const GLenum err = glGetError();
    // Static, so at most five errors are logged in the whole process; a fault repeated each frame
    // does not flood the log.
    static int reported = 0;
    if (err != GL_NO_ERROR && reported < 5) {
        ++reported;
        Log::Error("GL error " + std::to_string(err) + " during the frame");
    }
}

// Copies a target, or the screen when target is null, into rgba with four bytes per pixel, bottom
// row first. Width and height may be set even when it returns false.
bool GlBackend::ReadPixels(const RenderTarget* target, std::vector<std::uint8_t>& rgba, int& width,
                           int& height) {
    Impl& m = *_impl;
    g_count = &m.counters;
    const Texture* t = target ? static_cast<const Texture*>(target) : m.screenTarget;
    GLuint fbo = static_cast<GLuint>(m.defaultFbo);
    if (t) {
        TexRec* r = m.EnsureTexture(*t);
        // Other formats are refused, since the read below asks for 8-bit RGBA.
        if (!r || r->fmt != TextureFormat::RGBA8) return false;
        fbo = r->fbo;
        width = r->w;
        height = r->h;
    } else {
        // The window's size comes from the last BeginFrame; before the first one there may be
        // none, which the check below turns into false.
        width = m.frame.ScreenWidth;
        height = m.frame.ScreenHeight;
    }
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    VGL(glBindFramebuffer(GL_FRAMEBUFFER, fbo));
    // Rows are written without padding, matching the size reserved above: 64 by 32 pixels take
    // 8192 bytes.
    VGL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    VGL(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    VGL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m.defaultFbo)));
    // An error still pending from earlier GL calls also gives false here.
    return glGetError() == GL_NO_ERROR;
}

// Builds a program ahead of its first draw. The flag is raised so that the build is not counted as
// one during play, and put back afterwards because a preparing frame may be running.
bool GlBackend::PrepareProgram(const Shader& shader, std::uint32_t variant, std::string* error) {
    g_count = &_impl->counters;
    const bool was = _impl->preparing;
    _impl->preparing = true;
    const int i = _impl->GetProgram(shader, variant, error);
    _impl->preparing = was;
    return _impl->programs[static_cast<std::size_t>(i)].ok;
}

// Gives the GL name for use outside the backend, uploading first if needed. The name may change
// when the texture is uploaded again, so it should be asked for at each use.
unsigned GlBackend::NativeTexture(const Texture& texture) {
    g_count = &_impl->counters;
    auto* rec = _impl->EnsureTexture(texture);
    return rec ? rec->tex : _impl->whiteTex;
}

}  // namespace vesk
