/*
 * Passes the game's show requests to the ad network first; a refusal returns false and runs no
 * callback. An accepted ad goes to the attached screens, whose answer comes back here, is reported
 * to the network as a close and, for a rewarded ad, then releases the stored callbacks and the
 * result event. Update supplies the clock, so a report made between two updates carries the time
 * of the last one.
 */
#include "services/ad_manager.h"

#include "platform/services/ad_network_simulator.h"
#include "services/ad_placeholder_screens.h"

namespace vesk {
namespace {
AdManager* g_instance = nullptr;
}  // namespace

AdManager* AdManager::Instance() {
    return g_instance;
}

void AdManager::SetInstance(AdManager* manager) {
    g_instance = manager;
}

// Both handlers are added before Init, so an event raised while Init runs still reaches them.
AdManager::AdManager(AdNetworkSimulator& network, double now) : _network(network), _now(now) {
    _initToken = _network.OnInitialized.Add([this] { LoadBanner(""); });
    _loadedToken = _network.OnAdLoaded.Add([this](AdFormat f) {
        if (f == AdFormat::Banner) OnLoadBanner("");
    });
    _network.Init(now);
}

AdManager::~AdManager() {
    // The handlers capture this object, and the network outlives it.
    _network.OnInitialized.Remove(_initToken);
    _network.OnAdLoaded.Remove(_loadedToken);
    if (g_instance == this) g_instance = nullptr;
}

void AdManager::AttachScreens(AdPlaceholderScreens* screens) {
    _screens = screens;
    // OnLoadBanner does nothing once the banner is up, so screens attached later must be told of
    // it here.
    if (_screens && _bannerShown) _screens->ShowBanner();
}

void AdManager::ForgetPending() {
    _watchedFunction = nullptr;
    _skippedFunction = nullptr;
    _resultRwardedFunction = nullptr;
}

void AdManager::Update(double now) {
    _now = now;
    _network.Update(now);
}

bool AdManager::ShowInterstitial() {
    if (!_network.Show(AdFormat::Interstitial, "", _now)) return false;
    if (_screens)
        _screens->ShowInterstitial([this] { _network.Closed(AdFormat::Interstitial, "", _now); });
    else
        _network.Closed(AdFormat::Interstitial, "", _now);
    return true;
}

bool AdManager::ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement,
                             RewardedResultEvent* resultEvent) {
    _rewardedTypeIndex = placement;
    if (!_network.Show(AdFormat::Rewarded, ToString(placement), _now)) return false;
    // Stored before any result can arrive: with no screens attached, RewardedResult runs inside
    // this very call and `watched` is called before true is returned.
    _watchedFunction = std::move(watched);
    _skippedFunction = std::move(skipped);
    _resultRwardedFunction = resultEvent;
    if (_screens)
        _screens->ShowRewarded([this] { RewardedResult(RewardResult::Finished); },
                               [this] { RewardedResult(RewardResult::Skipped); });
    else
        RewardedResult(RewardResult::Finished);
    return true;
}

void AdManager::RewardedResult(RewardResult result) {
    _network.Closed(AdFormat::Rewarded, ToString(result), _now);
    // Taken into locals and the fields cleared first, so callbacks stored during the calls below
    // are not wiped.
    AdCallback watched = std::move(_watchedFunction), skipped = std::move(_skippedFunction);
    RewardedResultEvent* resultEvent = _resultRwardedFunction;
    ForgetPending();
    if (result == RewardResult::Skipped) {
        if (skipped) skipped();
    } else if (watched) {
        watched();
    }
    if (resultEvent) resultEvent->Invoke(_rewardedTypeIndex, result);
}

bool AdManager::RewardedIsReady() {
    return _network.IsReady(AdFormat::Rewarded);
}

void AdManager::LoadBanner(const std::string&) {
    _network.Load(AdFormat::Banner, _now);
}

void AdManager::OnLoadBanner(const std::string&) {
    if (_bannerShown) return;
    // Stays false when the network refuses, so the next banner load tries again.
    _bannerShown = _network.Show(AdFormat::Banner, "", _now);
    if (_bannerShown && _screens) _screens->ShowBanner();
}

}  // namespace vesk
