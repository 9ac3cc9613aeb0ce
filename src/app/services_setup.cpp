/*
 * Builds the process's services and registers them with static wrappers and managers that the rest
 * of the program goes through. The objects belong to ServicesSetup while the registrations are
 * plain pointers, so the destructor withdraws them before the members go. The configuration is
 * loaded early because analytics, the simulated network and the notification schedule are all
 * built from it.
 */
#include "app/services_setup.h"

#include "diagnostics/data_logger.h"
#include "platform/base/log.h"
#include "platform/scene/time.h"
#include "platform/services/ad_network_simulator.h"
#include "platform/services/remote_settings_service.h"
#include "services/ad_manager.h"
#include "services/ad_placeholder_screens.h"
#include "services/ad_wrapper.h"
#include "services/analytics_manager.h"
#include "services/analytics_wrapper.h"
#include "services/notification_system.h"
#include "services/remote_manager.h"
#include "services/rumble_haptics.h"
#include "services/services_config.h"
#include "services/vibration_manager.h"
#include "skills/upgrade_skill_data.h"
#include "ui/emoji.h"

namespace vesk {

ServicesSetup::ServicesSetup(const ServicesOptions& o) {
    _remote = std::make_unique<RemoteSettingsService>(o.dataDir / RemoteSettingsService::kFileName);
    RemoteManager::SetService(_remote.get());

    ServicesConfig::Current() =
        ServicesConfig::Load(o.assetsDir / ServicesConfig::kFileName, o.dataDir / ServicesConfig::kFileName);
    // Refers to the shared configuration just assigned, not to a copy of it.
    const ServicesConfig& config = ServicesConfig::Current();

    _logOnly = std::make_unique<DataLogger>();
    AnalyticsWrapper::SetDefaultLogger(_logOnly.get());
    AnalyticsWrapper::SetSkillNameFunction(
        [](const UpgradeSkillData* offer) -> std::string_view { return offer->SkillName; });
    _analytics = std::make_unique<AnalyticsManager>(o.dataDir / "analytics", config.ads.networkName,
                                                    config.attributionTokens);
    AnalyticsManager::SetInstance(_analytics.get());

    AdPlaceholderScreens::AutoAnswerSeconds = o.adAutoAnswerSeconds;
    // Only "sim" creates a network and a manager; with other choices _network and _ads stay null.
    if (o.ads == "sim") {
        _network = std::make_unique<AdNetworkSimulator>(config.ads,
                                                        JsonLinesFile(o.dataDir / "ads" / "network.jsonl"));
        // The manager is given the network by reference. _ads is declared after _network, so it is
        // destroyed first.
        _ads = std::make_unique<AdManager>(*_network, Time::RealtimeSinceStartup());
        AdManager::SetInstance(_ads.get());
        AdWrapper::SetBackendChoice(AdBackendChoice::Network);
    } else {
        // Any text other than "sim" or "fake" ends up as the Null back-end.
        AdWrapper::SetBackendChoice(o.ads == "fake" ? AdBackendChoice::Fake : AdBackendChoice::Null);
    }
    Log::Info("ads: " + (o.ads == "sim" ? std::string("simulated network") : o.ads));

    // Rumble when the window host has a pad; nothing otherwise (the null pattern player).
    _haptics = std::make_unique<RumbleHaptics>();
    VibrationManager::SetBackend(_haptics.get());

    // The filter and the file are set before ScheduleDaily, so both are in place when the day's
    // notifications are scheduled.
    NotificationSystem::SetTextFilter([](std::string_view text) { return Emoji::Translate(text); });
    NotificationSystem::SetScheduleFile(o.dataDir / NotificationSystem::kScheduleFileName);
    NotificationSystem::ScheduleDaily(config, NotificationSystem::NowSeconds());
}

// The body runs before the members are destroyed, so no registration outlives its object. The ad
// choice goes back to Scene, not to Null.
ServicesSetup::~ServicesSetup() {
    VibrationManager::SetBackend(nullptr);
    AdManager::SetInstance(nullptr);
    AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
    AnalyticsManager::SetInstance(nullptr);
    AnalyticsWrapper::SetDefaultLogger(nullptr);
    AnalyticsWrapper::SetSkillNameFunction(nullptr);
    RemoteManager::SetService(nullptr);
    NotificationSystem::SetScheduleFile({});
    NotificationSystem::SetTextFilter(nullptr);
}

}  // namespace vesk
