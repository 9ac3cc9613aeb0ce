#pragma once
// The eight remotely tuned values, class-wide with their built-in defaults. The component, when
// created, asks the remote-settings service for each key in table order with the current value as
// the fallback; readers read the values when they need them.
#include "core/vesk_component.h"

namespace vesk {

class RemoteSettingsService;

class RemoteManager : public VeskComponent {
    VESK_COMPONENT(RemoteManager)
public:
    RemoteManager() = default;
    RemoteManager(const RemoteManager& other) : VeskComponent(other) {}

    static inline int InterstitialTime = 60;            ///< "interstitial_time"
    static inline int FirstGameInterstitialTime = 180;  ///< "first_game_interstitial_time"
    static inline int HpScale = 100;                    ///< "hp_scale"
    static inline int DamageScale = 100;                ///< "damage_scale"
    static inline int ReviveCount = 1;                  ///< "revive_count"
    static inline int ReviveTime = 10;                  ///< "revive_time"
    static inline int RewardedAdSkipTime = 2;           ///< "rewarded_ad_skip_time"
    static inline int RewardedSkillOfferCD = 45;        ///< "rewarded_skill_offer_cd"

    /// The service read at creation (not owned; null: every value keeps its content).
    static void SetService(RemoteSettingsService* service);
    static RemoteSettingsService* Service();
    /// Asks `service` for every key in table order, the current values as fallbacks.
    static void ReadFrom(RemoteSettingsService& service);
    /// The built-in defaults again (tests).
    static void ResetDefaults();

    void OnCreate() override;
};

}  // namespace vesk
