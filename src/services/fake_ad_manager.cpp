/*
 * Hands ad requests to the scene's placeholder screens, which take over the two callbacks of a
 * rewarded ad.
 */
#include "services/fake_ad_manager.h"

#include "services/ad_placeholder_screens.h"

namespace vesk {

bool FakeAdManager::ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                                 RewardedResultEvent* resultEvent) {
    _screens.ShowRewarded(std::move(watched), std::move(skipped));
    // Runs as soon as the screen call returns, so the result does not depend on which button is
    // pressed.
    if (resultEvent) resultEvent->Invoke(placement, RewardResult::Finished);
    return true;
}

bool FakeAdManager::ShowInterstitial() {
    _screens.ShowInterstitial(nullptr);
    return true;
}

void FakeAdManager::OnLoadBanner(const std::string&) {
    _screens.ShowBanner();
}

}  // namespace vesk
