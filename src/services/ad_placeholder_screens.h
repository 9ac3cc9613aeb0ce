#pragma once
// The placeholder ad screens shown by the fake and simulated ad back-ends: a full-screen
// interstitial with a close button, a full-screen rewarded ad with a watched and a skip button, and
// a banner strip at the bottom. While an ad covers the screen the game's time is frozen and it is
// restored when the ad closes. A headless run has nobody to press the buttons: with
// AutoAnswerSeconds above 0 an open ad closes by itself after that many real seconds (a rewarded
// one as watched).
#include "core/vesk_component.h"
#include "services/i_ad_manager.h"

namespace vesk {

class Entity;
class UiButton;

class AdPlaceholderScreens : public VeskComponent {
    VESK_COMPONENT(AdPlaceholderScreens)
public:
    AdPlaceholderScreens() = default;
    AdPlaceholderScreens(const AdPlaceholderScreens& other) : VeskComponent(other) {}

    /// Real seconds after which an open ad answers itself; 0: never (a player presses).
    static inline float AutoAnswerSeconds = 0;

    void ShowInterstitial(AdCallback closed);
    void ShowRewarded(AdCallback watched, AdCallback skipped);
    void ShowBanner();
    bool InterstitialShowing() const;
    bool RewardedShowing() const;
    bool BannerShowing() const;

    Entity* InterstitialScreen() const { return _inter; }
    Entity* RewardedScreen() const { return _rewarded; }
    UiButton* CloseButton() const { return _close; }
    UiButton* WatchedButton() const { return _watched; }
    UiButton* SkipButton() const { return _skip; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CloseInterstitial();
    void EndRewarded(bool watched);
    void Freeze();
    void Unfreeze();

    Entity* _inter = nullptr;
    Entity* _rewarded = nullptr;
    Entity* _banner = nullptr;
    UiButton* _close = nullptr;
    UiButton* _watched = nullptr;
    UiButton* _skip = nullptr;
    AdCallback _onClosed;
    AdCallback _onWatched;
    AdCallback _onSkipped;
    double _openedAt = 0;
    float _scaleBefore = 1;
    bool _frozen = false;
};

}  // namespace vesk
