// Haptic pulses keep their minimum spacing in unscaled time.
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "services/vibration_manager.h"

namespace vesk::test {
namespace {

// Records the pulses that get through to the backend, so refused ones leave no trace in Played.
class RecordingHaptics final : public IHaptics {
public:
    std::vector<HapticType> Played;
    void Play(HapticType t) override { Played.push_back(t); }
};

TEST(VibrationManagerTest, PulsesKeepTheirSpacingEvenWhileTheGameIsFrozen) {
    // Time is shared by the whole process; a reset puts the clock at 0, which the first refusal
    // below relies on.
    Time::Reset();
    RecordingHaptics haptics;
    VibrationManager::SetBackend(&haptics);
    VibrationManager::ResetClock();
    {
        Engine engine;
        engine.ActiveScene().CreateEntity("vibration").AddComponent<VibrationManager>();
        auto wait = [&](double seconds) {
            // The small slack absorbs rounding in the summed steps, which could otherwise add a
            // frame: 1.0 s gives exactly 20 frames.
            for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Frame(0.05);
        };
        EXPECT_FALSE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));  // the clock starts at 0
        wait(1.0);
        EXPECT_TRUE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));
        wait(0.05);  // two hits 0.05 s apart: one pulse
        EXPECT_FALSE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));
        wait(0.2);  // 0.2 s after the last pulse: another
        EXPECT_TRUE(VibrationManager::Haptic(HapticType::LightImpact, 0.1f));
        Time::SetTimeScale(0);  // frozen: the spacing still runs
        wait(0.5);
        EXPECT_TRUE(VibrationManager::Haptic(HapticType::LightImpact, 0.3f));
        // Even a spacing of 0 does not allow two pulses at one instant; one frame of 0.05 s later
        // the next is accepted.
        EXPECT_FALSE(VibrationManager::Haptic(HapticType::Failure, 0.0f));  // same instant
        wait(0.05);
        EXPECT_TRUE(VibrationManager::Haptic(HapticType::HeavyImpact, 0.0f));
    }
    EXPECT_EQ(haptics.Played, (std::vector<HapticType>{HapticType::LightImpact, HapticType::LightImpact,
                                                       HapticType::LightImpact, HapticType::HeavyImpact}));
    // The backend is a local object, so the manager must drop its pointer before the test returns.
    VibrationManager::SetBackend(nullptr);
    Time::Reset();
}

}  // namespace
}  // namespace vesk::test
