#pragma once
// Shaders: GLSL ES 3.00 sources with keyword variants, tags and default render state.
//
// A shader file holds a common part and two stage sections, with directives in pragma lines:
//   #pragma vesk tags RenderType=Opaque          tags (replacement shaders match by tag)
//   #pragma vesk keywords TUNED PARAMETRIC       keywords a material may switch on
//   #pragma vesk state blend=alpha zwrite=off cull=off ztest=always queue=3000
//   #pragma vesk default _Color 1 1 1 1          value used when nothing else sets it
//   #include "vesk.inc.glsl"                     text of another file of the shader folder
//   #pragma vesk vertex / #pragma vesk fragment   start of each stage's section
// Each variant is compiled with "#define NAME 1" for its keywords. The pipeline adds the built-in
// keywords INSTANCING_ON (instanced draws: per-instance attributes), SHADOWS_ON (a shadow map is
// bound) and SHADOW_CASTER (the shadow-map pass: depth only).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/property_set.h"

namespace vesk {

enum class BlendMode : int { Opaque = 0, Alpha = 1, Additive = 2, Premultiplied = 3 };
enum class CullMode : int { Back = 0, Front = 1, Off = 2 };
enum class DepthTest : int { LessEqual = 0, Less = 1, Always = 2, Greater = 3, GreaterEqual = 4, Equal = 5 };

struct RenderState {
    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    DepthTest ZTest = DepthTest::LessEqual;
    bool ZWrite = true;
    bool ColorWrite = true;
    bool operator==(const RenderState&) const = default;
};

/// Render queues: lower draws first; from Transparent on, draws are sorted far to near.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

enum class ShaderStage : int { Vertex = 0, Fragment = 1 };

class Shader {
public:
    /// Built-in keyword bits of a variant mask (declared keywords use the low bits).
    static constexpr std::uint32_t kInstancingBit = 1u << 29;
    static constexpr std::uint32_t kShadowsBit = 1u << 30;
    static constexpr std::uint32_t kShadowCasterBit = 1u << 31;
    static constexpr int kMaxKeywords = 24;

    /// Reads `#include "name"` files; returns false when the file cannot be read.
    using IncludeReader = std::function<bool(const std::string& name, std::string& text)>;

    /// Parses a shader; nullptr with `error` set when a directive is malformed or a section missing.
    static std::unique_ptr<Shader> FromSource(std::string name, std::string_view source,
                                              const IncludeReader& includes, std::string* error = nullptr);

    const std::string& Name() const { return _name; }
    /// The tag's value, empty when absent.
    std::string_view Tag(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Tags() const { return _tags; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    /// Interned ids of the declared keywords (bit i of a variant mask is keyword i).
    const std::vector<int>& KeywordIds() const { return _keywordIds; }
    const RenderState& DefaultState() const { return _state; }
    /// Values of properties that no draw, material or global value sets.
    const PropertySet& Defaults() const { return _defaults; }
    int DefaultQueue() const { return _queue; }
    /// A process-unique number (program caches key on it).
    std::uint32_t Serial() const { return _serial; }

    /// The complete GLSL ES 3.00 source of one stage of one variant.
    std::string Assemble(ShaderStage stage, std::uint32_t variantMask) const;
    /// The #define lines of a variant (for tools that validate sources).
    std::string VariantDefines(std::uint32_t variantMask) const;

    // Global values: read by every draw for properties that neither its property set nor its
    // material provides.
    static PropertySet& Globals();
    static void SetGlobalFloat(std::string_view name, float v) { Globals().SetFloat(name, v); }
    static void SetGlobalInt(std::string_view name, int v) { Globals().SetInt(name, v); }
    static void SetGlobalVector(std::string_view name, const glm::vec4& v) { Globals().SetVector(name, v); }
    static void SetGlobalColor(std::string_view name, const glm::vec4& v) { Globals().SetVector(name, v); }
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& m) { Globals().SetMatrix(name, m); }
    static void SetGlobalTexture(std::string_view name, const Texture* t) { Globals().SetTexture(name, t); }
    static void SetGlobalVectorArray(std::string_view name, const glm::vec4* v, int n) {
        Globals().SetVectorArray(name, v, n);
    }

    /// The library's shader of that name (see ShaderLibrary), nullptr when it cannot be loaded.
    static const Shader* Find(std::string_view name);

private:
    Shader() = default;
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _tags;
    std::vector<std::string> _keywords;
    std::vector<int> _keywordIds;
    RenderState _state;
    PropertySet _defaults;
    int _queue = RenderQueue::Geometry;
    std::string _common, _vertex, _fragment;
    std::uint32_t _serial = 0;
};

/// The shaders of the game, loaded on first use from a folder ("name" is "<dir>/name.glsl").
class ShaderLibrary {
public:
    static ShaderLibrary& Current();

    void SetDirectory(std::string dir);
    const std::string& Directory() const { return _dir; }
    /// Loads (once) and returns the shader; nullptr with the reason logged when it fails.
    const Shader* Find(std::string_view name);
    /// Loads without caching failures silently; error text in `error`.
    const Shader* Load(std::string_view name, std::string* error);
    /// Adds a shader made from source in code; when the name is taken, the first one is kept.
    const Shader* Add(std::unique_ptr<Shader> shader);
    /// Reads a file of the folder (includes).
    bool ReadFile(const std::string& name, std::string& text) const;
    /// Every shader file name in the folder (without ".glsl"), sorted.
    std::vector<std::string> ListShaderFiles() const;
    void Clear();

private:
    std::string _dir;
    std::vector<std::unique_ptr<Shader>> _shaders;
    std::vector<std::string> _failed;
};

}  // namespace vesk
