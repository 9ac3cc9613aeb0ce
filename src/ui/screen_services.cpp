/*
 * Chooses who answers the screens' requests for rewarded advertisements, hiding the scene's
 * AdWrapper behind the same interface as the null variant.
 */
#include "ui/screen_services.h"

#include "platform/scene/scene.h"
#include "services/ad_wrapper.h"

namespace vesk {

namespace {
class NullScreenAds : public IScreenAds {
public:
    bool RewardedIsReady() override { return true; }
    bool ShowRewarded(std::function<void()> watched, std::function<void()>, RewardImpressionType) override {
        // Runs before this function returns, so callers must have their state ready before asking.
        if (watched) watched();
        return true;
    }
};

class WrapperAds : public IScreenAds {
public:
    AdWrapper* wrapper = nullptr;
    bool RewardedIsReady() override { return wrapper->RewardedIsReady(); }
    bool ShowRewarded(std::function<void()> watched, std::function<void()> skipped,
                      RewardImpressionType placement) override {
        return wrapper->ShowRewarded(std::move(watched), std::move(skipped), placement);
    }
};
}  // namespace

IScreenAds& ScreenServices::Ads(Scene& scene) {
    static NullScreenAds null;
    static WrapperAds wrapped;
    if (s_ads) return *s_ads;
    // Looked up on every call: the adapter is shared, so a kept reference follows the latest
    // lookup.
    wrapped.wrapper = scene.FindComponent<AdWrapper>();
    if (wrapped.wrapper) return wrapped;
    return null;
}

}  // namespace vesk
