#include "services/vibration_manager.h"

#include "platform/scene/time.h"

namespace vesk {
namespace {
NullHaptics g_null;
IHaptics* g_backend = &g_null;
}  // namespace

bool VibrationManager::Haptic(HapticType type, float interval) {
    if (!(_hapticTime > interval)) return false;
    g_backend->Play(type);
    _hapticTime = 0;
    return true;
}

void VibrationManager::SetBackend(IHaptics* backend) {
    g_backend = backend ? backend : &g_null;
}

IHaptics& VibrationManager::Backend() {
    return *g_backend;
}

// Unscaled: pulses keep their spacing while the game is frozen.
void VibrationManager::OnUpdate() {
    AdvanceClock(Time::UnscaledDeltaTime());
}

}  // namespace vesk
