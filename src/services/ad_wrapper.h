#pragma once
// The game's one entry point for ads: it keeps the interstitial timer (scaled time, so it stands
// still while the game is frozen), forwards requests to the back-end and announces shown ads.
//
// Back-end, chosen when the wrapper is created: the process's AdManager (the ad network) when
// there is one and the choice allows it; else placeholder screens (FakeAdManager) when fake ads
// are asked for; else NullAdManager. The first run's longer grace reads the game count after this
// run's increment, which the run controller makes before it announces the level as ready.
#include <memory>

#include "core/vesk_component.h"
#include "run/i_event_listener.h"
#include "services/i_ad_manager.h"

namespace vesk {

class AdPlaceholderScreens;
class EventHandler;

/// What --ads chose: the scene's own showFakeAds, or one back-end for every run.
enum class AdBackendChoice : int { Scene = 0, Null = 1, Fake = 2, Network = 3 };

class AdWrapper : public VeskComponent, public IEventListener {
    VESK_COMPONENT(AdWrapper)
public:
    AdWrapper() = default;
    AdWrapper(const AdWrapper& other)
        : VeskComponent(other), IEventListener(other), showFakeAds(other.showFakeAds) {}
    ~AdWrapper() override;

    /// Scene value: placeholder ads when there is no ad network.
    bool showFakeAds = false;

    static void SetBackendChoice(AdBackendChoice choice) { s_choice = choice; }
    static AdBackendChoice BackendChoice() { return s_choice; }

    void ShowInterstitial();
    /// True when an ad is being shown; then exactly one callback is called later.
    bool ShowRewarded(AdCallback watched, AdCallback skipped, RewardImpressionType placement);
    bool RewardedIsReady();

    CallbackList<> ShowInterstitialEvent;
    CallbackList<RewardImpressionType> ShowRewardedEvent;
    RewardedResultEvent RewardedFinishedEvent;

    float InterstitialCD() const { return _interstitialCD; }
    IAdManager& Backend() { return *_adManager; }
    /// The placeholder screens of fake or network ads (null with no ads).
    AdPlaceholderScreens* Screens() const { return _screens; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnSkillSelected(const SkillSelectedEvent& e) override;

private:
    AdPlaceholderScreens* MakeScreens();

    float _interstitialCD = 0;
    IAdManager* _adManager = nullptr;
    std::unique_ptr<IAdManager> _own;
    AdPlaceholderScreens* _screens = nullptr;
    bool _network = false;
    EventHandler* _eventHandler = nullptr;
    static inline AdBackendChoice s_choice = AdBackendChoice::Scene;
};

}  // namespace vesk
