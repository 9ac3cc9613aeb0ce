#pragma once
// The ad back-end on top of the ad network (on a desktop, the simulated one). It lives for the
// whole process (the app owns it) while each run scene attaches its placeholder screens. When the
// network has initialised it loads the banner; when the banner has loaded it shows it.
#include <memory>

#include "services/i_ad_manager.h"

namespace vesk {

class AdNetworkSimulator;
class AdPlaceholderScreens;

class AdManager final : public IAdManager {
public:
    /// Initialises `network` (not owned; it outlives this back-end) at real time `now`.
    AdManager(AdNetworkSimulator& network, double now);
    ~AdManager() override;

    /// The process's back-end, or null (no network).
    static AdManager* Instance();
    static void SetInstance(AdManager* manager);

    /// The screens of the current scene (null: none; ads then close as soon as they open).
    void AttachScreens(AdPlaceholderScreens* screens);
    /// Drops the callbacks of a rewarded ad in progress (their scene is going away).
    void ForgetPending();
    /// Advances the network to real time `now`.
    void Update(double now);

    bool ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                      RewardedResultEvent* resultEvent) override;
    bool RewardedIsReady() override;
    bool ShowInterstitial() override;
    void LoadBanner(const std::string& id) override;
    void OnLoadBanner(const std::string& id) override;

    AdNetworkSimulator& Network() { return _network; }

private:
    /// The network's result of the rewarded ad in progress.
    void RewardedResult(RewardResult result);

    AdNetworkSimulator& _network;
    AdPlaceholderScreens* _screens = nullptr;
    AdCallback _watchedFunction;
    AdCallback _skippedFunction;
    RewardedResultEvent* _resultRwardedFunction = nullptr;
    RewardImpressionType _rewardedTypeIndex = RewardImpressionType::rw_revive_impression;
    double _now = 0;
    unsigned _initToken = 0;
    unsigned _loadedToken = 0;
    bool _bannerShown = false;
};

}  // namespace vesk
