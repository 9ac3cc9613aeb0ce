// Haptics as gamepad rumble: patterns reach the pad with their strength, spaced by the vibration
// clock, and nothing happens without a pad.
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/rumble.h"
#include "services/rumble_haptics.h"
#include "services/vibration_manager.h"

namespace vesk::test {
namespace {

class FakePad final : public IRumble {
public:
    bool attached = true;
    std::vector<RumbleHaptics::Pulse> pulses;
    bool Rumble(float low, float high, int ms) override {
        if (!attached) return false;
        pulses.push_back({low, high, ms});
        return true;
    }
};

TEST(RumbleHapticsTest, PatternsRumbleThePadWithTheirStrengthAndSpacing) {
    FakePad pad;
    RumbleHaptics haptics;
    VibrationManager::SetBackend(&haptics);
    VibrationManager::ResetClock();

    haptics.Play(HapticType::HeavyImpact);  // no pad installed: nothing, and no failure
    EXPECT_EQ(haptics.Played(), 0);

    Rumble::SetCurrent(&pad);
    VibrationManager::AdvanceClock(0.2f);
    EXPECT_TRUE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));
    VibrationManager::AdvanceClock(0.05f);
    EXPECT_FALSE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));  // 0.05 s later: spaced out
    EXPECT_TRUE(VibrationManager::Haptic(HapticType::Failure, 0.0f));       // interval 0: at once
    ASSERT_EQ(pad.pulses.size(), 2u);
    EXPECT_LT(pad.pulses[0].high, pad.pulses[1].high + pad.pulses[1].low);  // a death is felt more
    EXPECT_GT(pad.pulses[1].milliseconds, pad.pulses[0].milliseconds);

    pad.attached = false;  // unplugged
    VibrationManager::AdvanceClock(1.0f);
    VibrationManager::Haptic(HapticType::HeavyImpact, 0.1f);
    EXPECT_EQ(haptics.Played(), 2);

    Rumble::SetCurrent(nullptr);
    VibrationManager::SetBackend(nullptr);
}

}  // namespace
}  // namespace vesk::test
