#pragma once
// The settings of the outside services: the ad network's key, unit ids and simulation values, the
// attribution tokens of chapters 1 to 5, and the daily notifications. The built-in values ship
// as assets/services.json; a services.json in the data folder overrides them key by key. None of
// these values is written to the log, the save or the analytics files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_network_simulator.h"

namespace vesk {

struct NotificationInfo {
    std::string title;
    std::string text;
};

struct ServicesConfig {
    static constexpr const char* kFileName = "services.json";

    AdNetworkSettings ads;
    /// The attribution token of chapter i + 1 (i from 0 to 4).
    std::vector<std::string> attributionTokens;
    /// Days from now of the daily notifications.
    std::vector<int> scheduleDays;
    std::vector<NotificationInfo> perDayNotifications;
    /// Days become tens of seconds.
    bool notificationTest = false;

    /// Pure: the settings of `text` over `base`. A key with a value of the wrong kind keeps its
    /// value in `base`, and a text that is not a JSON object keeps all of them; each problem is
    /// added to `problems` (it names the key, never the value). Never throws.
    static ServicesConfig Parse(std::string_view text, const ServicesConfig& base,
                                std::vector<std::string>& problems);

    /// The built-in file, then the data folder's over it; problems are logged with the file's
    /// name. A missing data-folder file is not a problem.
    static ServicesConfig Load(const std::filesystem::path& builtInFile,
                               const std::filesystem::path& dataDirFile);

    /// The settings the services use (class-wide; defaults until the app loads them).
    static ServicesConfig& Current();
};

}  // namespace vesk
