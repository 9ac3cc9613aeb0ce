#pragma once
// A material: a shader with values, textures, keywords and render state. Values set on a material
// are read when its draws execute, so they apply to every draw of the material in the frame
// (unlike a draw's property set, which is captured when the draw is issued).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/property_set.h"
#include "platform/render/shader.h"

namespace vesk {

class Texture;

class Material {
public:
    explicit Material(const Shader* shader, std::string name = {});
    /// A copy with the same shader, values, keywords and state.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    std::string Name;

    const Shader* GetShader() const { return _shader; }
    /// Changes the shader; the render state and queue become the shader's defaults.
    void SetShader(const Shader* shader);

    PropertySet& Values() { return _values; }
    const PropertySet& Values() const { return _values; }
    void SetFloat(std::string_view name, float v) { _values.SetFloat(name, v); }
    void SetInt(std::string_view name, int v) { _values.SetInt(name, v); }
    void SetVector(std::string_view name, const glm::vec4& v) { _values.SetVector(name, v); }
    void SetColor(std::string_view name, const glm::vec4& v) { _values.SetVector(name, v); }
    void SetMatrix(std::string_view name, const glm::mat4& m) { _values.SetMatrix(name, m); }
    void SetVectorArray(std::string_view name, const glm::vec4* v, int n) {
        _values.SetVectorArray(name, v, n);
    }
    void SetTexture(std::string_view name, const Texture* t) { _values.SetTexture(name, t); }
    float GetFloat(std::string_view name, float fallback = 0) const {
        return _values.GetFloat(name, fallback);
    }
    int GetInt(std::string_view name, int fallback = 0) const { return _values.GetInt(name, fallback); }
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return _values.GetVector(name, fallback);
    }
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return _values.GetVector(name, fallback);
    }
    const Texture* GetTexture(std::string_view name) const { return _values.GetTexture(name); }
    bool HasProperty(std::string_view name) const { return _values.Has(name); }

    /// Keywords may be set whether or not the shader declares them; only declared ones select a variant.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool on) {
        on ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<int>& EnabledKeywordIds() const { return _keywords; }
    /// The declared-keyword bits of the shader's variant for this material.
    std::uint32_t KeywordMask() const;

    RenderState State;
    int Queue = RenderQueue::Geometry;
    /// Renderers that share this material and a mesh (and carry no property set of their own)
    /// are drawn together as one instanced draw.
    bool EnableInstancing = false;

private:
    const Shader* _shader = nullptr;
    PropertySet _values;
    std::vector<int> _keywords;
    mutable std::uint32_t _mask = 0;
    mutable bool _maskValid = false;
};

}  // namespace vesk
