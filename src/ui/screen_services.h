#pragma once
// The rewarded advertisements as the screens ask for them: the scene's ad wrapper, or the null
// variant (every advertisement ready and watched at once) when the scene has none. A test may
// put its own answers in place.
#include <functional>

#include "services/reward_impression_type.h"

namespace vesk {

class Scene;

class IScreenAds {
public:
    virtual ~IScreenAds() = default;
    virtual bool RewardedIsReady() = 0;
    /// True when an advertisement is being shown; then exactly one of the callbacks follows.
    virtual bool ShowRewarded(std::function<void()> watched, std::function<void()> skipped,
                              RewardImpressionType placement) = 0;
};

class ScreenServices {
public:
    /// The override when one is set, else the scene's ad wrapper, else the null variant.
    static IScreenAds& Ads(Scene& scene);
    /// Null removes the override.
    static void SetAds(IScreenAds* ads) { s_ads = ads; }
    static void Reset() { s_ads = nullptr; }

private:
    static inline IScreenAds* s_ads = nullptr;
};

}  // namespace vesk
