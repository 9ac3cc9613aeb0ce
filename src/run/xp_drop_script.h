#pragma once
// A drop lying in the world: an experience gem, coins, a heal, a magnet, a kill-all bomb or a
// skill chest. Its payload XpAmount means something different for each kind: experience points,
// coins, percent of maximum health, pull radius, kill radius (a chest does not read it).
//
// It lives with the world, which lists the drops: the hero (characters) applies them and the waves
// make and collect them. Header-only.
#include "core/vesk_component.h"
#include "gameplay/drop_type.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/property_set.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class XpDropScript final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(XpDropScript)
public:
    XpDropScript() = default;
    XpDropScript(const XpDropScript& other)
        : VeskComponent(other), IPooledEntity(other), DropType(other.DropType), XpAmount(other.XpAmount) {}

    vesk::DropType DropType = vesk::DropType::Xp;
    int XpAmount = 1;
    /// Current hop speed while flying; -1 until the flight starts.
    float EscapeSpeed = 0;
    bool FlyingToPlayer = false;

    /// The visual phase handed to the next drop made (class-wide).
    static float Phase() { return _phase; }
    static void SetPhase(float phase) { _phase = phase; }

    /// When made (not when reused): takes the next phase for the gem material's "_GemPhase", so
    /// that neighbouring gems animate out of step.
    void OnCreate() override {
        _phase += 0.1f;
        if (_phase > 1000.0f) _phase -= 1000.0f;
        if (MeshRenderer* r = GetEntity().GetComponentInChildren<MeshRenderer>(true)) {
            _propertyBlock.SetFloat("_GemPhase", _phase);
            r->SetPropertyBlock(_propertyBlock);
        }
    }
    void OnInit() override {
        EscapeSpeed = 0;
        FlyingToPlayer = false;
    }

private:
    static inline float _phase = 0;
    PropertySet _propertyBlock;
};

}  // namespace vesk
