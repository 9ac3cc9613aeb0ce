/*
 * Stores layer names, a collision matrix with one 32-bit row per layer, and a mask of crowd
 * layers. Setters throw on a layer outside 0..31, while the matrix and crowd queries in the header
 * treat it as layer 0.
 */
#include "platform/scene/layers.h"

#include "platform/base/errors.h"

namespace vesk {

Layers::Layers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Drop";
    _names[9] = "DestroyedBlob";
    _names[10] = "DepthSphere";
    _names[11] = "BlobCube";
    _names[12] = "Sphere Node";
    _names[13] = "Character";
    // All bits set: every layer collides with every other and itself until told otherwise.
    _matrix.fill(0xFFFFFFFFu);
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty names, so without this test an empty name would find layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string empty;
    if (layer < 0 || layer >= kMaxLayers) return empty;
    return _names[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kMaxLayers) throw ArgumentOutOfRangeError("layer");
    _names[layer] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Default" and "UI" give bits 0 and 5, a mask of 33.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kMaxLayers) throw ArgumentOutOfRangeError("a");
    if (b < 0 || b >= kMaxLayers) throw ArgumentOutOfRangeError("b");
    // Both rows change together to keep the matrix symmetric: for 8 and 9, bit 9 of row 8 and bit
    // 8 of row 9.
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
}

void Layers::SetCrowd(int layer, bool crowd) {
    if (layer < 0 || layer >= kMaxLayers) throw ArgumentOutOfRangeError("layer");
    if (crowd)
        _crowds |= 1u << layer;
    else
        _crowds &= ~(1u << layer);
}

void Layers::SetAllCollisions(bool collide) { _matrix.fill(collide ? 0xFFFFFFFFu : 0u); }

Layers& Layers::Current() {
    static Layers* l = new Layers();
    return *l;
}

}  // namespace vesk
