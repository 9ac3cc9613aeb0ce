#pragma once
// The outside services of one process, made before the first scene: remote settings from the data
// folder, the services settings (built-in file under the assets, the data folder's over it), the
// analytics files, the ad back-end chosen on the command line and the day's notification
// schedule. Everything lives until the object goes.
#include <filesystem>
#include <memory>
#include <string>

namespace vesk {

class AdManager;
class AdNetworkSimulator;
class AnalyticsManager;
class DataLogger;
class RemoteSettingsService;
class RumbleHaptics;

struct ServicesOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    /// "null", "fake" or "sim".
    std::string ads = "sim";
    /// Open ads close by themselves after this many real seconds (0: a player closes them).
    float adAutoAnswerSeconds = 0;
};

class ServicesSetup {
public:
    explicit ServicesSetup(const ServicesOptions& options);
    ~ServicesSetup();
    ServicesSetup(const ServicesSetup&) = delete;
    ServicesSetup& operator=(const ServicesSetup&) = delete;

private:
    std::unique_ptr<RemoteSettingsService> _remote;
    std::unique_ptr<DataLogger> _logOnly;
    std::unique_ptr<AnalyticsManager> _analytics;
    std::unique_ptr<AdNetworkSimulator> _network;
    std::unique_ptr<AdManager> _ads;
    std::unique_ptr<RumbleHaptics> _haptics;
};

}  // namespace vesk
