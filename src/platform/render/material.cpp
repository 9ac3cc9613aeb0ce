/*
 * Holds a material's shader choice and enabled keywords, and turns them into a variant mask on
 * demand. Changes to either mark the cached mask stale, and the next KeywordMask() call rebuilds
 * it.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace vesk {

Material::Material(const Shader* shader, std::string name) : Name(std::move(name)) {
    SetShader(shader);
}

void Material::SetShader(const Shader* shader) {
    _shader = shader;
    if (shader) {
        State = shader->DefaultState();
        Queue = shader->DefaultQueue();
    }
    // Mask bits are positions in the shader's own keyword list, so a mask built for another shader
    // means nothing here.
    _maskValid = false;
}

void Material::EnableKeyword(std::string_view keyword) {
    const int id = ShaderProperty::Id(keyword);
    if (std::find(_keywords.begin(), _keywords.end(), id) != _keywords.end()) return;
    _keywords.push_back(id);
    _maskValid = false;
}

void Material::DisableKeyword(std::string_view keyword) {
    const int id = ShaderProperty::Find(keyword);
    auto it = std::find(_keywords.begin(), _keywords.end(), id);
    if (it == _keywords.end()) return;
    _keywords.erase(it);
    _maskValid = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    const int id = ShaderProperty::Find(keyword);
    return id >= 0 && std::find(_keywords.begin(), _keywords.end(), id) != _keywords.end();
}

std::uint32_t Material::KeywordMask() const {
    if (!_maskValid) {
        _mask = 0;
        if (_shader) {
            const auto& ids = _shader->KeywordIds();
            // Bit i stands for the shader's i-th declared keyword: with ids {7, 9, 12} declared
            // and 9 and 12 enabled, the mask is 2 + 4 = 6.
            for (std::size_t i = 0; i < ids.size(); ++i)
                if (std::find(_keywords.begin(), _keywords.end(), ids[i]) != _keywords.end())
                    _mask |= 1u << i;
        }
        _maskValid = true;
    }
    return _mask;
}

}  // namespace vesk
