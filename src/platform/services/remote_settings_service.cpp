/*
 * Reads whole-number settings from a JSON object and serves them by key, with a fallback from the
 * caller. ParseRemoteSettings() sorts entries into usable values and malformed ones with a reason,
 * or sets one problem for the whole text. Take() stores that result for both the file and the text
 * route, and GetInt() answers from it. Problems are logged and not thrown, so a bad entry costs
 * only its own key.
 */
#include "platform/services/remote_settings_service.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace vesk {

RemoteSettingsParse ParseRemoteSettings(std::string_view text) {
    RemoteSettingsParse out;
    // The last argument turns exceptions off; broken text yields a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        out.fileProblem = "not valid JSON";
        return out;
    }
    if (!j.is_object()) {
        out.fileProblem = "not a JSON object";
        return out;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Must come before the signed test, which is also true for unsigned numbers. Reading as
        // 64-bit unsigned keeps huge values from wrapping negative: 3000000000 is reported as out
        // of range, while -5 goes to the next branch.
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                out.values[it.key()] = static_cast<int>(v.get<std::uint64_t>());
            else
                out.malformed[it.key()] = "out of the 32-bit integer range";
        } else if (v.is_number_integer()) {
            const std::int64_t n = v.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                out.values[it.key()] = static_cast<int>(n);
            else
                out.malformed[it.key()] = "out of the 32-bit integer range";
        } else {
            // Floating-point numbers end up here too, even 10.0, along with strings, booleans,
            // null and nested values.
            out.malformed[it.key()] = std::string("a ") + v.type_name() + ", not a whole number";
        }
    }
    return out;
}

RemoteSettingsService::RemoteSettingsService(const std::filesystem::path& file) : _source(file.string()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Leaves the parse result empty, so GetInt() returns the caller's fallback for each key.
        _fetched = false;
        Log::Info(_source + " not found; the tuning values keep their built-in defaults");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Take(ParseRemoteSettings(text.str()));
}

RemoteSettingsService RemoteSettingsService::FromText(std::string_view text, std::string source) {
    RemoteSettingsService s;
    s._source = std::move(source);
    s.Take(ParseRemoteSettings(text));
    return s;
}

void RemoteSettingsService::Take(RemoteSettingsParse parse) {
    _parse = std::move(parse);
    _fetched = _parse.fileProblem.empty();
    // The file is only read, never rewritten: what was in it stays for the player to mend.
    if (!_fetched)
        Log::Warning(_source + ": " + _parse.fileProblem + "; every remote setting keeps its value");
}

int RemoteSettingsService::GetInt(std::string_view key, int fallback) {
    if (auto it = _parse.values.find(key); it != _parse.values.end()) return it->second;
    // Each key is reported at most once, so a setting polled every frame does not flood the log.
    if (_reported.count(key)) return fallback;
    _reported.insert(std::string(key));
    // A malformed entry is a warning, an absent one just information. Without a usable file the
    // absent key is not logged, as the file's own problem already was.
    if (auto it = _parse.malformed.find(key); it != _parse.malformed.end())
        Log::Warning(_source + ": \"" + std::string(key) + "\" is " + it->second + "; keeping " +
                     std::to_string(fallback));
    else if (_fetched)
        Log::Info(_source + ": no \"" + std::string(key) + "\"; keeping " + std::to_string(fallback));
    return fallback;
}

}  // namespace vesk
