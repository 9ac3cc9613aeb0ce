#pragma once
// Haptic patterns as gamepad rumble: a short weak pulse for light impacts and selections, longer
// and stronger ones for heavy impacts and failures. With no pad to rumble it plays nothing.
#include "services/haptics.h"

namespace vesk {

class RumbleHaptics final : public IHaptics {
public:
    void Play(HapticType type) override;
    /// Motor strengths (0..1) and length of a pattern.
    struct Pulse {
        float low;
        float high;
        int milliseconds;
    };
    static Pulse PulseOf(HapticType type);
    int Played() const { return _played; }

private:
    int _played = 0;
};

}  // namespace vesk
