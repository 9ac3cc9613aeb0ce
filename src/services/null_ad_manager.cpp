/*
 * Grants a rewarded ad by calling the watched callback before returning, and answers a banner
 * request with an exception.
 */
#include "platform/base/errors.h"
#include "services/i_ad_manager.h"

namespace vesk {

bool NullAdManager::ShowRewarded(AdCallback watched, AdCallback, RewardImpressionType, RewardedResultEvent*) {
    if (watched) watched();
    return true;
}

void NullAdManager::OnLoadBanner(const std::string&) {
    throw NotSupportedError("NullAdManager.OnLoadBanner: there is no banner without ads");
}

}  // namespace vesk
