#pragma once
// The remote-settings service on a desktop: integer values under keys, read from a JSON file
// (remote_settings.json in the data folder). The game asks for one integer by key with a
// fallback; a missing file, a malformed file, a missing key or a key whose value is not a 32-bit
// integer yields the fallback, and each is said once in the log (a malformed value as a warning).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct RemoteSettingsParse {
    /// Keys whose value is a whole number in the int range.
    std::map<std::string, int, std::less<>> values;
    /// Keys present with a value that is not one (a text, a fraction, out of range, ...), with why.
    std::map<std::string, std::string, std::less<>> malformed;
    /// Set when the text as a whole is not a JSON object.
    std::string fileProblem;
};

/// Pure: reads a settings text. Never throws.
RemoteSettingsParse ParseRemoteSettings(std::string_view text);

class RemoteSettingsService {
public:
    static constexpr const char* kFileName = "remote_settings.json";
    RemoteSettingsService() = default;
    /// Reads `file` now (a missing file is no values, not a problem).
    explicit RemoteSettingsService(const std::filesystem::path& file);
    /// From a text (tests).
    static RemoteSettingsService FromText(std::string_view text, std::string source = "text");

    /// The value under `key`, else `fallback`; a missing or malformed value is logged once per key.
    int GetInt(std::string_view key, int fallback);
    bool Fetched() const { return _fetched; }

private:
    void Take(RemoteSettingsParse parse);
    RemoteSettingsParse _parse;
    std::string _source;
    bool _fetched = false;
    std::set<std::string, std::less<>> _reported;
};

}  // namespace vesk
