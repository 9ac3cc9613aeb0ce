#pragma once
// Shader values by property id: the values of a material, the global values, and the per-draw
// property sets whose contents a draw captures when it is issued (so a set may be cleared and
// refilled between draws). Storage is kept across Clear(), so refilling a set every frame does not
// allocate once it has reached its size.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/shader_property.h"

namespace vesk {

class Texture;

enum class PropertyType : std::uint8_t {
    Float = 0,
    Int = 1,
    Vector = 2,  ///< also colours
    Matrix = 3,
    FloatArray = 4,
    VectorArray = 5,
    MatrixArray = 6,
    Texture = 7,
};

struct PropertyEntry {
    int Id = -1;
    PropertyType Type = PropertyType::Float;
    int Count = 1;             ///< elements (1 for single values)
    int Capacity = 1;          ///< elements the storage slot can hold
    std::uint32_t Offset = 0;  ///< first float of the value in the owner's storage
    const Texture* Tex = nullptr;
};

/// Floats per element of a type (an int is stored bit for bit in one float slot).
int PropertyTypeFloats(PropertyType t);

/// A read-only view of values: a set's own or a copy captured by a draw.
class PropertyView {
public:
    PropertyView() = default;
    PropertyView(const PropertyEntry* entries, int count, const float* data)
        : _entries(entries), _count(count), _data(data) {}

    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    const PropertyEntry& At(int i) const { return _entries[i]; }
    const PropertyEntry* Find(int id) const;
    const float* Data(const PropertyEntry& e) const { return _data + e.Offset; }

    bool Has(std::string_view name) const { return Find(ShaderProperty::Find(name)) != nullptr; }
    /// Values by name or id; `fallback` when missing. A Float read from an Int (and back) converts.
    float GetFloat(std::string_view name, float fallback = 0) const {
        return GetFloat(ShaderProperty::Find(name), fallback);
    }
    float GetFloat(int id, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const {
        return GetInt(ShaderProperty::Find(name), fallback);
    }
    int GetInt(int id, int fallback = 0) const;
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return GetVector(ShaderProperty::Find(name), fallback);
    }
    glm::vec4 GetVector(int id, glm::vec4 fallback = glm::vec4(0)) const;
    glm::mat4 GetMatrix(std::string_view name, const glm::mat4& fallback = glm::mat4(1)) const {
        return GetMatrix(ShaderProperty::Find(name), fallback);
    }
    glm::mat4 GetMatrix(int id, const glm::mat4& fallback = glm::mat4(1)) const;
    const Texture* GetTexture(std::string_view name) const { return GetTexture(ShaderProperty::Find(name)); }
    const Texture* GetTexture(int id) const;
    /// Element i of a vector array (or the single vector for i = 0); fallback when out of range.
    glm::vec4 GetVectorElement(int id, int i, glm::vec4 fallback = glm::vec4(0)) const;
    int ArrayLength(int id) const;

private:
    const PropertyEntry* _entries = nullptr;
    int _count = 0;
    const float* _data = nullptr;
};

class PropertySet {
public:
    /// Arrays longer than this are refused (ArgumentOutOfRangeError "count"); it is the element
    /// count an ES 3.0 uniform block of the minimum size (16 KiB) can hold as vectors.
    static constexpr int kMaxArrayLength = 1024;

    /// Room for a few values is taken up front (also by copies), so the first values set on a
    /// pooled object in the middle of a run do not allocate.
    PropertySet();
    PropertySet(const PropertySet& other);
    PropertySet& operator=(const PropertySet& other) = default;
    PropertySet(PropertySet&&) noexcept = default;
    PropertySet& operator=(PropertySet&&) noexcept = default;

    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::Id(name), v); }
    void SetFloat(int id, float v);
    void SetInt(std::string_view name, int v) { SetInt(ShaderProperty::Id(name), v); }
    void SetInt(int id, int v);
    void SetVector(std::string_view name, const glm::vec4& v) { SetVector(ShaderProperty::Id(name), v); }
    void SetVector(int id, const glm::vec4& v);
    void SetColor(std::string_view name, const glm::vec4& c) { SetVector(name, c); }
    void SetColor(int id, const glm::vec4& c) { SetVector(id, c); }
    void SetMatrix(std::string_view name, const glm::mat4& m) { SetMatrix(ShaderProperty::Id(name), m); }
    void SetMatrix(int id, const glm::mat4& m);
    void SetFloatArray(std::string_view name, const float* v, int count) {
        SetFloatArray(ShaderProperty::Id(name), v, count);
    }
    void SetFloatArray(int id, const float* v, int count);
    void SetVectorArray(std::string_view name, const glm::vec4* v, int count) {
        SetVectorArray(ShaderProperty::Id(name), v, count);
    }
    void SetVectorArray(int id, const glm::vec4* v, int count);
    void SetMatrixArray(std::string_view name, const glm::mat4* m, int count) {
        SetMatrixArray(ShaderProperty::Id(name), m, count);
    }
    void SetMatrixArray(int id, const glm::mat4* m, int count);
    void SetTexture(std::string_view name, const Texture* t) { SetTexture(ShaderProperty::Id(name), t); }
    void SetTexture(int id, const Texture* t);
    /// Removes one value (its storage stays until Clear()).
    void Remove(int id);

    /// Replaces the contents with a copy of `values`.
    void CopyFrom(const PropertyView& values);
    /// Empties the set; the storage is kept.
    void Clear();
    bool IsEmpty() const { return _entries.empty(); }
    PropertyView View() const {
        return PropertyView(_entries.data(), static_cast<int>(_entries.size()), _data.data());
    }
    /// Changes with every write (lets caches notice edits).
    std::uint32_t Version() const { return _version; }

    // Reading shortcuts (see PropertyView).
    bool Has(std::string_view name) const { return View().Has(name); }
    float GetFloat(std::string_view name, float fallback = 0) const {
        return View().GetFloat(name, fallback);
    }
    int GetInt(std::string_view name, int fallback = 0) const { return View().GetInt(name, fallback); }
    glm::vec4 GetVector(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return View().GetVector(name, fallback);
    }
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return View().GetVector(name, fallback);
    }
    glm::mat4 GetMatrix(std::string_view name) const { return View().GetMatrix(name); }
    const Texture* GetTexture(std::string_view name) const { return View().GetTexture(name); }

private:
    float* Slot(int id, PropertyType type, int count, const Texture* tex = nullptr);
    std::vector<PropertyEntry> _entries;
    std::vector<float> _data;
    std::uint32_t _version = 0;
};

/// Copies of property sets taken when draws are issued; cleared once per frame, storage kept.
/// Views must be taken after the last capture of the frame (captures may move the storage).
class PropertyArena {
public:
    struct Range {
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };
    Range Capture(const PropertyView& values);
    PropertyView View(Range r) const {
        return PropertyView(_entries.data() + r.First, static_cast<int>(r.Count), _data.data());
    }
    void Clear() {
        _entries.clear();
        _data.clear();
    }
    void Reserve(std::size_t entries, std::size_t floats) {
        if (entries > _entries.capacity()) _entries.reserve(entries);
        if (floats > _data.capacity()) _data.reserve(floats);
    }

private:
    std::vector<PropertyEntry> _entries;
    std::vector<float> _data;
};

}  // namespace vesk
