#pragma once
// Haptic pulses with a minimum spacing: Haptic(type, interval) plays only when more than `interval`
// seconds of unscaled time passed since the last pulse. The component adds each frame's unscaled
// delta to the class-wide clock.
#include "core/vesk_component.h"
#include "services/haptics.h"

namespace vesk {

class VibrationManager final : public VeskComponent {
    VESK_COMPONENT(VibrationManager)
public:
    VibrationManager() = default;

    /// Plays the pattern when the last pulse is more than `interval` seconds ago (then restarts the
    /// clock); otherwise does nothing. Returns whether it played.
    static bool Haptic(HapticType type, float interval);
    /// The back-end (the null one unless set; not owned).
    static void SetBackend(IHaptics* backend);
    static IHaptics& Backend();
    /// Seconds since the last pulse.
    static float HapticTime() { return _hapticTime; }
    static void AdvanceClock(float unscaledDt) { _hapticTime += unscaledDt; }
    static void ResetClock() { _hapticTime = 0; }

    void OnUpdate() override;

private:
    static inline float _hapticTime = 0;
};

}  // namespace vesk
