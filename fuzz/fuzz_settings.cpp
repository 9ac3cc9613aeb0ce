// The settings files of the data folder: remote settings and the services settings. Neither reader
// may throw, each keeps its values within their ranges, and no problem it reports repeats a value
// (the services file holds keys and unit ids that must stay out of the log).
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "platform/services/remote_settings_service.h"
#include "services/services_config.h"

namespace vesk::fuzz {
namespace {

/// Every text value in `j` of at least `minLength` bytes.
void StringsOf(const nlohmann::json& j, std::size_t minLength, std::vector<std::string>& out) {
    if (j.is_string() && j.get_ref<const std::string&>().size() >= minLength)
        out.push_back(j.get<std::string>());
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) StringsOf(it.value(), minLength, out);
    if (j.is_array())
        for (const auto& v : j) StringsOf(v, minLength, out);
}

/// Every text value becomes "x" (keys stay).
void Blank(nlohmann::json& j) {
    if (j.is_string()) j = "x";
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Blank(it.value());
    if (j.is_array())
        for (auto& v : j) Blank(v);
}

bool InRange(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

int RemoteSettings(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    const std::string_view text = AsText(data, size);
    const RemoteSettingsParse parse = ParseRemoteSettings(text);
    if (!parse.fileProblem.empty()) Require(parse.values.empty(), "a broken file still gave values");
    for (const auto& [key, why] : parse.malformed) {
        Require(parse.values.find(key) == parse.values.end(), "a key is both a value and malformed");
        Require(!why.empty(), "a malformed value gives no reason");
    }
    RemoteSettingsService service = RemoteSettingsService::FromText(text, "fuzz");
    for (const auto& [key, value] : parse.values)
        Require(service.GetInt(key, value == 7 ? 8 : 7) == value, "the service does not give a parsed value");
    for (const auto& [key, why] : parse.malformed)
        Require(service.GetInt(key, 12345) == 12345, "a malformed value does not give the fallback");
    return 0;
}

int ServicesSettings(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    const std::string_view text = AsText(data, size);
    ServicesConfig base;
    base.ads.appKey = "base-app-key";
    base.attributionTokens = {"t1", "t2"};
    base.scheduleDays = {1, 2};
    std::vector<std::string> problems;
    const ServicesConfig c = ServicesConfig::Parse(text, base, problems);

    Require(InRange(c.ads.fillRate, 0, 1), "fill_rate outside [0, 1]");
    Require(InRange(c.ads.loadSeconds, 0, 3600) && InRange(c.ads.retrySeconds, 0, 3600) &&
                InRange(c.ads.maxRetrySeconds, 0, 86400) && InRange(c.ads.initSeconds, 0, 3600),
            "an ad time outside its range");
    Require(c.attributionTokens.size() <= 5, "more than 5 attribution tokens");
    for (int d : c.scheduleDays) Require(d >= 0 && d <= 3650, "a notification day outside 0..3650");

    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Require(!problems.empty(), "a file that is not an object is not reported");
        Require(c.ads.appKey == base.ads.appKey && c.attributionTokens == base.attributionTokens &&
                    c.scheduleDays == base.scheduleDays,
                "a file that is not an object changed the settings");
        return 0;
    }
    // The problems name keys, never values: the same file with every text value blanked gives the
    // same problems, so a value that shows in one of them was copied from the file.
    nlohmann::json blank = j;
    Blank(blank);
    std::vector<std::string> blankProblems;
    ServicesConfig::Parse(blank.dump(), base, blankProblems);
    // A text that was read as a number (the ad seed) turns into a problem when blanked; compare
    // only lists that line up.
    if (blankProblems.size() != problems.size()) return 0;
    std::vector<std::string> values;
    StringsOf(j, 6, values);
    for (std::size_t i = 0; i < problems.size(); ++i)
        for (const std::string& v : values)
            Require(problems[i].find(v) == std::string::npos || blankProblems[i].find(v) != std::string::npos,
                    "a problem repeats a value from the file");
    return 0;
}

}  // namespace vesk::fuzz
