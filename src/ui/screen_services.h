#pragma once
// The services the screens ask: rewarded advertisements, the tuning values of the remote settings
// and the passive upgrades' effects. Class-wide, with the null variants as defaults: every rewarded
// advertisement is ready and counts as watched at once, the values are the built-in defaults and
// upgrades have no effect. The app (or a test) plugs the real services in.
#include <functional>

#include "services/reward_impression_type.h"

namespace vesk {

class IScreenAds {
public:
    virtual ~IScreenAds() = default;
    virtual bool RewardedIsReady() = 0;
    /// True when an advertisement is being shown; then exactly one of the callbacks follows.
    virtual bool ShowRewarded(std::function<void()> watched, std::function<void()> skipped,
                              RewardImpressionType placement) = 0;
};

/// Grants every reward at once.
class NullScreenAds : public IScreenAds {
public:
    bool RewardedIsReady() override { return true; }
    bool ShowRewarded(std::function<void()> watched, std::function<void()>, RewardImpressionType) override {
        if (watched) watched();
        return true;
    }
};

/// The remote-settings values the screens read at the moment they need them.
struct ScreenTuning {
    int HpScale = 100;
    int DamageScale = 100;
    int ReviveCount = 1;
    int ReviveTime = 10;
    int RewardedAdSkipTime = 2;
    int RewardedSkillOfferCD = 45;
};

class ScreenServices {
public:
    static IScreenAds& Ads();
    /// Null restores the null variant.
    static void SetAds(IScreenAds* ads) { s_ads = ads; }
    static ScreenTuning& Tuning() { return s_tuning; }
    /// The effect of a passive upgrade type (Health 0, Damage 1, OfflineEarnings 2) at its saved
    /// level; 0 until the progression sets it.
    static std::function<float(int)>& UpgradeEffect() { return s_upgradeEffect; }
    /// Back to the defaults (tests).
    static void Reset();

private:
    static inline IScreenAds* s_ads = nullptr;
    static inline ScreenTuning s_tuning{};
    static inline std::function<float(int)> s_upgradeEffect{};
};

}  // namespace vesk
