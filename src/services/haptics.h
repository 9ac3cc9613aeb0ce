#pragma once
// Haptic patterns, played through a back-end; the null back-end plays nothing.

namespace vesk {

enum class HapticType : int {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticType type) = 0;
};

class NullHaptics final : public IHaptics {
public:
    void Play(HapticType) override {}
};

}  // namespace vesk
