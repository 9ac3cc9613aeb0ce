/*
 * Maps each haptic type to a fixed two-motor pulse and sends it to the current rumble device, if
 * there is one.
 */
#include "services/rumble_haptics.h"

#include "platform/services/rumble.h"

namespace vesk {

RumbleHaptics::Pulse RumbleHaptics::PulseOf(HapticType type) {
    switch (type) {
        case HapticType::LightImpact:
        case HapticType::Selection:
            return {0.0f, 0.35f, 40};
        case HapticType::MediumImpact:
            return {0.3f, 0.5f, 70};
        case HapticType::HeavyImpact:
            return {0.8f, 0.8f, 120};
        case HapticType::Success:
            return {0.2f, 0.6f, 90};
        case HapticType::Warning:
            return {0.5f, 0.3f, 150};
        case HapticType::Failure:
            return {1.0f, 0.6f, 300};
    }
    // Reached by a value outside the enum, which gets a silent pulse of zero length.
    return {0.0f, 0.0f, 0};
}

void RumbleHaptics::Play(HapticType type) {
    IRumble* r = Rumble::Current();
    if (!r) return;
    const Pulse p = PulseOf(type);
    // Counts just the pulses the device accepted.
    if (r->Rumble(p.low, p.high, p.milliseconds)) ++_played;
}

}  // namespace vesk
