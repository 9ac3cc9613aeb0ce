/*
 * Holds the pointer to the settings service and copies its answers into the class-wide values. The
 * service has to be set before the component is created, because OnCreate reads it once.
 */
#include "services/remote_manager.h"

#include "platform/services/remote_settings_service.h"

namespace vesk {
namespace {
RemoteSettingsService* g_service = nullptr;
}  // namespace

void RemoteManager::SetService(RemoteSettingsService* service) {
    g_service = service;
}

RemoteSettingsService* RemoteManager::Service() {
    return g_service;
}

void RemoteManager::ReadFrom(RemoteSettingsService& s) {
    // Each current value is its own fallback, so a key without an answer keeps what an earlier
    // read left, not the built-in default.
    InterstitialTime = s.GetInt("interstitial_time", InterstitialTime);
    FirstGameInterstitialTime = s.GetInt("first_game_interstitial_time", FirstGameInterstitialTime);
    HpScale = s.GetInt("hp_scale", HpScale);
    DamageScale = s.GetInt("damage_scale", DamageScale);
    ReviveCount = s.GetInt("revive_count", ReviveCount);
    ReviveTime = s.GetInt("revive_time", ReviveTime);
    RewardedAdSkipTime = s.GetInt("rewarded_ad_skip_time", RewardedAdSkipTime);
    RewardedSkillOfferCD = s.GetInt("rewarded_skill_offer_cd", RewardedSkillOfferCD);
}

// These numbers repeat the initialisers in the header; change both together.
void RemoteManager::ResetDefaults() {
    InterstitialTime = 60;
    FirstGameInterstitialTime = 180;
    HpScale = 100;
    DamageScale = 100;
    ReviveCount = 1;
    ReviveTime = 10;
    RewardedAdSkipTime = 2;
    RewardedSkillOfferCD = 45;
}

void RemoteManager::OnCreate() {
    if (g_service) ReadFrom(*g_service);
}

}  // namespace vesk
