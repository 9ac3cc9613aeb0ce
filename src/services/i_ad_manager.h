#pragma once
// An ad back-end behind the ad wrapper: the simulated ad network (AdManager), placeholder screens
// (FakeAdManager) or none (NullAdManager).
#include <functional>
#include <string>

#include "platform/base/callback_list.h"
#include "services/reward_impression_type.h"

namespace vesk {

using AdCallback = std::function<void()>;
/// (placement, result) of every rewarded ad that ends.
using RewardedResultEvent = CallbackList<RewardImpressionType, RewardResult>;

class IAdManager {
public:
    virtual ~IAdManager() = default;
    /// Shows a rewarded ad; later exactly one of `watched` and `skipped` is called (at once with
    /// the null back-end), then `resultEvent` (when given) with the placement and the result.
    /// False: none can be shown and nothing will be called.
    virtual bool ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                              RewardedResultEvent* resultEvent) = 0;
    virtual bool RewardedIsReady() = 0;
    /// True when an interstitial is being shown.
    virtual bool ShowInterstitial() = 0;
    virtual void LoadBanner(const std::string& id) = 0;
    virtual void OnLoadBanner(const std::string& id) = 0;
};

/// No ads: every reward is granted at once, every interstitial counts as shown.
class NullAdManager final : public IAdManager {
public:
    bool ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                      RewardedResultEvent* resultEvent) override;
    bool RewardedIsReady() override { return true; }
    bool ShowInterstitial() override { return true; }
    void LoadBanner(const std::string&) override {}
    /// NotSupportedError: there is no banner without ads.
    void OnLoadBanner(const std::string&) override;
};

}  // namespace vesk
