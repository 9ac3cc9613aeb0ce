/*
 * Ties the chosen back-end to the life of one scene. OnCreate picks it and starts the interstitial
 * countdown, OnUpdate runs the countdown and, for the network, its clock, and a skill choice
 * delivered by the event handler tries an interstitial. OnDestroy cuts these ties again, since the
 * network back-end goes on without the scene.
 */
#include "services/ad_wrapper.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "services/ad_manager.h"
#include "services/ad_placeholder_screens.h"
#include "services/fake_ad_manager.h"
#include "services/remote_manager.h"

namespace vesk {

AdWrapper::~AdWrapper() = default;

AdPlaceholderScreens* AdWrapper::MakeScreens() {
    Entity& e = GetScene().CreateEntity("Ad Screens");
    return &e.AddComponent<AdPlaceholderScreens>();
}

void AdWrapper::OnCreate() {
    _interstitialCD = static_cast<float>(RemoteManager::InterstitialTime);
    const AdBackendChoice choice = s_choice;
    AdManager* network = AdManager::Instance();
    // An explicit Network choice does not fall back to fake screens: with no AdManager registered
    // it ends at NullAdManager, even when showFakeAds is set.
    const bool fake = choice == AdBackendChoice::Fake || (choice == AdBackendChoice::Scene && showFakeAds);
    if (network && (choice == AdBackendChoice::Network || choice == AdBackendChoice::Scene)) {
        _screens = MakeScreens();
        network->AttachScreens(_screens);
        _adManager = network;
        _network = true;
    } else if (fake) {
        _screens = MakeScreens();
        _own = std::make_unique<FakeAdManager>(*_screens);
        _adManager = _own.get();
        _adManager->OnLoadBanner("");
    } else {
        _own = std::make_unique<NullAdManager>();
        _adManager = _own.get();
    }
}

void AdWrapper::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
}

void AdWrapper::OnUpdate() {
    _interstitialCD -= Time::DeltaTime();
    // _network is set only where _adManager is the AdManager, which makes this cast valid.
    if (_network) static_cast<AdManager*>(_adManager)->Update(Time::RealtimeSinceStartup());
}

void AdWrapper::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    if (_network) {
        // The network back-end outlives the scene; nothing of this scene may be called later.
        auto* m = static_cast<AdManager*>(_adManager);
        m->ForgetPending();
        m->AttachScreens(nullptr);
    }
}

void AdWrapper::OnLevelReady(const LevelReadyEvent&) {
    // Replaces what is left of the countdown begun in OnCreate; later games keep that one.
    if (DataManager::HasData() && DataManager::GameData().gameCount == 1)
        _interstitialCD = static_cast<float>(RemoteManager::FirstGameInterstitialTime);
}

void AdWrapper::OnSkillSelected(const SkillSelectedEvent&) {
    ShowInterstitial();
}

void AdWrapper::ShowInterstitial() {
    if (_interstitialCD > 0) return;
    // A refusal leaves the countdown expired, so the next skill choice tries again.
    if (!_adManager->ShowInterstitial()) return;
    _interstitialCD = static_cast<float>(RemoteManager::InterstitialTime);
    ShowInterstitialEvent.Invoke();
}

bool AdWrapper::ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement) {
    if (!_adManager->ShowRewarded(std::move(watched), std::move(skipped), placement, &RewardedFinishedEvent))
        return false;
    // A rewarded ad restarts the interstitial countdown too, so that no interstitial follows right
    // behind it. The result event passed above lives in this component, which is one reason why
    // OnDestroy makes the network back-end forget it.
    _interstitialCD = static_cast<float>(RemoteManager::InterstitialTime);
    ShowRewardedEvent.Invoke(placement);
    return true;
}

bool AdWrapper::RewardedIsReady() {
    return _adManager->RewardedIsReady();
}

}  // namespace vesk
