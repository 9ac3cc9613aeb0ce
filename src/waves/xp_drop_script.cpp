#include "waves/xp_drop_script.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

void XpDropScript::OnCreate() {
    // Templates in the store are created too; only drops in a running scene take a phase.
    if (!GetScene().Running()) return;
    _phase += 0.1f;
    if (_phase > 1000.0f) _phase -= 1000.0f;
    if (MeshRenderer* r = GetEntity().GetComponentInChildren<MeshRenderer>(true)) {
        _propertyBlock.SetFloat("_GemPhase", _phase);
        r->SetPropertyBlock(_propertyBlock);
    }
}

void XpDropScript::OnInit() {
    EscapeSpeed = 0;
    FlyingToPlayer = false;
}

}  // namespace vesk
