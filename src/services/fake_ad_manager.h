#pragma once
// Placeholder ads for testing: every ad is available; an interstitial shows the placeholder
// screen until its close button; a rewarded ad shows the placeholder screen whose buttons report
// watched or skipped, and its result list hears Finished at once.
#include "services/i_ad_manager.h"

namespace vesk {

class AdPlaceholderScreens;

class FakeAdManager final : public IAdManager {
public:
    /// `screens` belong to the scene and outlive this back-end (the ad wrapper owns both).
    explicit FakeAdManager(AdPlaceholderScreens& screens) : _screens(screens) {}

    bool ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                      RewardedResultEvent* resultEvent) override;
    bool RewardedIsReady() override { return true; }
    bool ShowInterstitial() override;
    void LoadBanner(const std::string&) override {}
    void OnLoadBanner(const std::string&) override;

private:
    AdPlaceholderScreens& _screens;
};

}  // namespace vesk
