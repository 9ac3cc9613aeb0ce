#pragma once
// The table of up to 32 named layers and the physics collision matrix between them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vesk {

class Layers {
public:
    static constexpr int kMaxLayers = 32;
    /// The built-in layers: "Default" 0, "UI" 5, and the ones the blob system and drops rely on.
    Layers();

    /// -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    /// Names a layer; throws ArgumentOutOfRangeError("layer") outside 0..31.
    void SetName(int layer, std::string name);

    /// A bit mask of the named layers; unknown names are ignored.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool Collides(int a, int b) const { return (_matrix[Clamp(a)] >> Clamp(b)) & 1u; }
    /// Symmetric.
    void SetCollision(int a, int b, bool collide);
    /// Mask of the layers that layer `a` collides with.
    std::uint32_t CollisionMask(int a) const { return _matrix[Clamp(a)]; }
    void SetAllCollisions(bool collide);

    /// Crowd layers: bodies of such a layer that collide with each other are kept apart by the
    /// physics world's crowd pass instead of meeting as pairs in the physics engine (much cheaper
    /// for thousands of touching bodies; such pairs report no contacts). None by default.
    bool IsCrowd(int layer) const { return (_crowds >> Clamp(layer)) & 1u; }
    void SetCrowd(int layer, bool crowd);
    std::uint32_t CrowdMask() const { return _crowds; }

    /// The engine's table (class-wide).
    static Layers& Current();

private:
    static int Clamp(int l) { return (l < 0 || l >= kMaxLayers) ? 0 : l; }
    std::array<std::string, kMaxLayers> _names;
    std::array<std::uint32_t, kMaxLayers> _matrix;
    std::uint32_t _crowds = 0;
};

}  // namespace vesk
