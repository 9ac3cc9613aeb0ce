/*
 * Stores shader values as a list of entries that point by offset into one shared float array, with
 * textures held as pointers in the entry itself. The setters go through Slot, which finds or makes
 * room and bumps the version, and then copy their floats to the address it returns. Reads go
 * through PropertyView, which looks up the entry by id and decodes it according to its type.
 * CopyFrom and PropertyArena::Capture walk a view and give each entry a new offset in the storage
 * they copy into.
 */
#include "platform/render/property_set.h"

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/base/errors.h"

namespace vesk {

int PropertyTypeFloats(PropertyType t) {
    switch (t) {
        case PropertyType::Float:
        case PropertyType::Int:
        case PropertyType::FloatArray:
            return 1;
        case PropertyType::Vector:
        case PropertyType::VectorArray:
            return 4;
        case PropertyType::Matrix:
        case PropertyType::MatrixArray:
            return 16;
        case PropertyType::Texture:
            return 0;
    }
    return 0;
}

namespace {
// Copies the bits instead of converting, since a conversion to float would round 16777217 to
// 16777216.
float IntBits(int v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}
int BitsInt(float f) {
    int v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}
}  // namespace

const PropertyEntry* PropertyView::Find(int id) const {
    if (id < 0) return nullptr;
    for (int i = 0; i < _count; ++i)
        if (_entries[i].Id == id) return &_entries[i];
    return nullptr;
}

// Types other than Int and Texture yield their first float, so a Vector reads as its x. An empty
// array counts as missing.
float PropertyView::GetFloat(int id, float fallback) const {
    const PropertyEntry* e = Find(id);
    if (!e || e->Count < 1) return fallback;
    if (e->Type == PropertyType::Int) return static_cast<float>(BitsInt(Data(*e)[0]));
    if (e->Type == PropertyType::Texture) return fallback;
    return Data(*e)[0];
}

int PropertyView::GetInt(int id, int fallback) const {
    const PropertyEntry* e = Find(id);
    if (!e || e->Count < 1) return fallback;
    if (e->Type == PropertyType::Int) return BitsInt(Data(*e)[0]);
    if (e->Type == PropertyType::Texture) return fallback;
    // Truncates towards zero: a stored 2.9 reads as 2.
    return static_cast<int>(Data(*e)[0]);
}

glm::vec4 PropertyView::GetVector(int id, glm::vec4 fallback) const {
    return GetVectorElement(id, 0, fallback);
}

glm::vec4 PropertyView::GetVectorElement(int id, int i, glm::vec4 fallback) const {
    const PropertyEntry* e = Find(id);
    if (!e || (e->Type != PropertyType::Vector && e->Type != PropertyType::VectorArray) || i < 0 ||
        i >= e->Count)
        return fallback;
    // Element i starts 4 * i floats into the value, so element 2 covers floats 8 to 11.
    return glm::make_vec4(Data(*e) + 4 * i);
}

glm::mat4 PropertyView::GetMatrix(int id, const glm::mat4& fallback) const {
    const PropertyEntry* e = Find(id);
    if (!e || (e->Type != PropertyType::Matrix && e->Type != PropertyType::MatrixArray) || e->Count < 1)
        return fallback;
    return glm::make_mat4(Data(*e));
}

const Texture* PropertyView::GetTexture(int id) const {
    const PropertyEntry* e = Find(id);
    return (e && e->Type == PropertyType::Texture) ? e->Tex : nullptr;
}

int PropertyView::ArrayLength(int id) const {
    const PropertyEntry* e = Find(id);
    return e ? e->Count : 0;
}

float* PropertySet::Slot(int id, PropertyType type, int count, const Texture* tex) {
    // Both checks come before any change, so a refused write leaves the entries and the version as
    // they were.
    if (id < 0) throw ArgumentOutOfRangeError("id", "no such shader property");
    if (count < 0 || count > kMaxArrayLength)
        throw ArgumentOutOfRangeError("count", "array length " + std::to_string(count));
    ++_version;
    const int per = PropertyTypeFloats(type);
    for (PropertyEntry& e : _entries) {
        if (e.Id != id) continue;
        // Sizes are compared in floats, so a slot can change type: a Matrix slot of 16 floats
        // takes a Vector and its capacity becomes 16 / 4 = 4 elements, while a Vector slot of 4
        // floats is too small for a Matrix.
        if (PropertyTypeFloats(e.Type) * e.Capacity >= per * count) {
            // Reuse the slot: its capacity is kept in units of the new type.
            const int floats = PropertyTypeFloats(e.Type) * e.Capacity;
            e.Type = type;
            e.Count = count;
            e.Capacity = per > 0 ? floats / per : e.Capacity;
            e.Tex = tex;
            return _data.data() + e.Offset;
        }
        // The slot is too small, so the entry moves to fresh floats at the end of the storage.
        // Offset has to be read before the resize: with 20 floats stored, an array grown to 6
        // floats gets offset 20 and the size becomes 26. The old floats stay unused until Clear().
        e.Type = type;
        e.Count = count;
        e.Capacity = count;
        e.Offset = static_cast<std::uint32_t>(_data.size());
        e.Tex = tex;
        _data.resize(_data.size() + static_cast<std::size_t>(per * count));
        return _data.data() + e.Offset;
    }
    PropertyEntry e;
    e.Id = id;
    e.Type = type;
    e.Count = count;
    e.Capacity = count;
    e.Offset = static_cast<std::uint32_t>(_data.size());
    e.Tex = tex;
    _entries.push_back(e);
    _data.resize(_data.size() + static_cast<std::size_t>(per * count));
    return _data.data() + e.Offset;
}

namespace {
constexpr std::size_t kReservedEntries = 4;
constexpr std::size_t kReservedFloats = 16;
}  // namespace

PropertySet::PropertySet() {
    _entries.reserve(kReservedEntries);
    _data.reserve(kReservedFloats);
}

PropertySet::PropertySet(const PropertySet& other) : PropertySet() {
    _entries = other._entries;
    _data = other._data;
    _version = other._version;
}

void PropertySet::SetFloat(int id, float v) {
    *Slot(id, PropertyType::Float, 1) = v;
}
void PropertySet::SetInt(int id, int v) {
    *Slot(id, PropertyType::Int, 1) = IntBits(v);
}
void PropertySet::SetVector(int id, const glm::vec4& v) {
    std::memcpy(Slot(id, PropertyType::Vector, 1), glm::value_ptr(v), sizeof(float) * 4);
}
void PropertySet::SetMatrix(int id, const glm::mat4& m) {
    std::memcpy(Slot(id, PropertyType::Matrix, 1), glm::value_ptr(m), sizeof(float) * 16);
}
void PropertySet::SetFloatArray(int id, const float* v, int count) {
    float* dst = Slot(id, PropertyType::FloatArray, count);
    // An empty array still gets an entry, with Count 0, but v is not read.
    if (count > 0) std::memcpy(dst, v, sizeof(float) * static_cast<std::size_t>(count));
}
void PropertySet::SetVectorArray(int id, const glm::vec4* v, int count) {
    float* dst = Slot(id, PropertyType::VectorArray, count);
    if (count > 0) std::memcpy(dst, v, sizeof(glm::vec4) * static_cast<std::size_t>(count));
}
void PropertySet::SetMatrixArray(int id, const glm::mat4* m, int count) {
    float* dst = Slot(id, PropertyType::MatrixArray, count);
    if (count > 0) std::memcpy(dst, m, sizeof(glm::mat4) * static_cast<std::size_t>(count));
}
void PropertySet::SetTexture(int id, const Texture* t) {
    Slot(id, PropertyType::Texture, 1, t);
}

void PropertySet::Remove(int id) {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Id == id) {
            // Only the entry goes; the offsets of the others stay valid because _data is not
            // compacted.
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            ++_version;
            return;
        }
}

void PropertySet::CopyFrom(const PropertyView& v) {
    // With the old entries gone, the values are packed one after another, without the floats that
    // outgrown slots left behind in the source.
    Clear();
    for (int i = 0; i < v.Count(); ++i) {
        const PropertyEntry& e = v.At(i);
        const float* d = v.Data(e);
        float* dst = Slot(e.Id, e.Type, e.Type == PropertyType::Texture ? 1 : e.Count, e.Tex);
        const std::size_t floats = static_cast<std::size_t>(PropertyTypeFloats(e.Type) * e.Count);
        if (floats > 0) std::memcpy(dst, d, floats * sizeof(float));
    }
}

void PropertySet::Clear() {
    _entries.clear();
    _data.clear();
    ++_version;
}

PropertyArena::Range PropertyArena::Capture(const PropertyView& values) {
    // The range holds indexes, not pointers, so it still fits after later captures have moved the
    // vectors.
    Range r;
    r.First = static_cast<std::uint32_t>(_entries.size());
    r.Count = static_cast<std::uint32_t>(values.Count());
    for (int i = 0; i < values.Count(); ++i) {
        PropertyEntry e = values.At(i);
        const std::size_t floats = static_cast<std::size_t>(PropertyTypeFloats(e.Type) * e.Count);
        const float* src = values.Data(e);
        // The offset is rebased from the source's storage to the arena's and must be taken before
        // the insert: with 20 floats captured so far, the next value starts at 20.
        e.Offset = static_cast<std::uint32_t>(_data.size());
        e.Capacity = e.Count;
        _data.insert(_data.end(), src, src + floats);
        _entries.push_back(e);
    }
    return r;
}

}  // namespace vesk
