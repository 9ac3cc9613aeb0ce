/*
 * Builds the service settings by laying JSON files over defaults. Load reads the built-in file and
 * then the data folder's file, and Parse applies each to a copy of the settings so far, so a later
 * file changes just the keys it contains. Bad input does not stop the load: each rejected value
 * keeps its previous content and adds a line to the problem list, which Load writes to the log
 * with the file's name.
 */
#include "services/services_config.h"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace vesk {
namespace {
using Json = nlohmann::json;

// An absent key is normal and leaves the field alone without a problem; a value of the wrong type
// also leaves it but is reported. ReadNumber and ReadSeed follow the same rule.
void ReadString(const Json& obj, const char* key, const std::string& where, std::string& field,
                std::vector<std::string>& problems) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
        field = it->get<std::string>();
    else
        problems.push_back(where + key + " is not a text; keeping the built-in value");
}

void ReadNumber(const Json& obj, const char* key, const std::string& where, double& field, double min,
                double max, std::vector<std::string>& problems) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // Whole numbers pass as well as fractions, and both limits are allowed. A fill_rate of 1 is
    // taken, while 1.2 is reported and the old rate stays.
    if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max)
        field = it->get<double>();
    else
        problems.push_back(where + key + " is not a number from " + std::to_string(min) + " to " +
                           std::to_string(max) + "; keeping the built-in value");
}

void ReadSeed(const Json& obj, const std::string& where, std::uint64_t& field,
              std::vector<std::string>& problems) {
    auto it = obj.find("seed");
    if (it == obj.end()) return;
    // The JSON parser stores whole numbers of 0 or more as unsigned, so the full 64-bit range is
    // accepted here. A value such as -3 or 1.5 ends in the problem branch.
    if (it->is_number_unsigned())
        field = it->get<std::uint64_t>();
    else if (it->is_number_integer() && it->get<std::int64_t>() >= 0)
        field = static_cast<std::uint64_t>(it->get<std::int64_t>());
    else
        problems.push_back(where + "seed is not a whole number of 0 or more; keeping the built-in value");
}

std::string ReadText(const std::filesystem::path& file, bool& exists) {
    std::ifstream in(file, std::ios::binary);
    // A file that is present but cannot be opened counts as not existing.
    exists = static_cast<bool>(in);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ServicesConfig ServicesConfig::Parse(std::string_view text, const ServicesConfig& base,
                                     std::vector<std::string>& problems) {
    ServicesConfig c = base;
    // The last argument turns parse exceptions off; broken text gives a discarded value instead,
    // which is tested next.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.push_back(j.is_discarded() ? "not valid JSON; keeping every built-in value"
                                            : "not a JSON object; keeping every built-in value");
        return c;
    }
    if (auto ads = j.find("ads"); ads != j.end()) {
        if (!ads->is_object()) {
            problems.push_back("ads is not an object; keeping the built-in ad settings");
        } else {
            const std::string w = "ads.";
            ReadString(*ads, "app_key", w, c.ads.appKey, problems);
            ReadString(*ads, "banner_unit", w, c.ads.bannerUnit, problems);
            ReadString(*ads, "interstitial_unit", w, c.ads.interstitialUnit, problems);
            ReadString(*ads, "rewarded_unit", w, c.ads.rewardedUnit, problems);
            ReadString(*ads, "network_name", w, c.ads.networkName, problems);
            ReadNumber(*ads, "fill_rate", w, c.ads.fillRate, 0.0, 1.0, problems);
            ReadNumber(*ads, "load_seconds", w, c.ads.loadSeconds, 0.0, 3600.0, problems);
            ReadNumber(*ads, "retry_seconds", w, c.ads.retrySeconds, 0.0, 3600.0, problems);
            ReadNumber(*ads, "max_retry_seconds", w, c.ads.maxRetrySeconds, 0.0, 86400.0, problems);
            ReadNumber(*ads, "init_seconds", w, c.ads.initSeconds, 0.0, 3600.0, problems);
            ReadSeed(*ads, w, c.ads.seed, problems);
        }
    }
    if (auto t = j.find("attribution_tokens"); t != j.end()) {
        // The list is checked in full before the old one is cleared, so it is replaced as a whole
        // or not at all. An empty list is valid and removes the tokens, while one number among the
        // texts keeps the former list.
        bool ok = t->is_array() && t->size() <= 5;
        if (ok)
            for (const Json& v : *t) ok = ok && v.is_string();
        if (ok) {
            c.attributionTokens.clear();
            for (const Json& v : *t) c.attributionTokens.push_back(v.get<std::string>());
        } else {
            problems.push_back(
                "attribution_tokens is not a list of up to 5 texts; keeping the built-in ones");
        }
    }
    if (auto n = j.find("notifications"); n != j.end()) {
        if (!n->is_object()) {
            problems.push_back("notifications is not an object; keeping the built-in notifications");
        } else {
            if (auto test = n->find("test"); test != n->end()) {
                // Only true and false are taken; 0 or 1 is reported as a problem.
                if (test->is_boolean())
                    c.notificationTest = test->get<bool>();
                else
                    problems.push_back("notifications.test is not true or false; keeping the built-in value");
            }
            if (auto days = n->find("schedule_days"); days != n->end()) {
                bool ok = days->is_array();
                if (ok)
                    for (const Json& v : *days)
                        ok = ok && v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
                             v.get<std::int64_t>() <= 3650;
                if (ok) {
                    c.scheduleDays.clear();
                    for (const Json& v : *days)
                        c.scheduleDays.push_back(static_cast<int>(v.get<std::int64_t>()));
                } else {
                    problems.push_back(
                        "notifications.schedule_days is not a list of whole days from 0 to 3650; keeping the "
                        "built-in days");
                }
            }
            if (auto msgs = n->find("messages"); msgs != n->end()) {
                bool ok = msgs->is_array();
                if (ok)
                    for (const Json& v : *msgs)
                        ok = ok && v.is_object() && v.contains("title") && v["title"].is_string() &&
                             v.contains("text") && v["text"].is_string();
                if (ok) {
                    c.perDayNotifications.clear();
                    for (const Json& v : *msgs)
                        c.perDayNotifications.push_back(
                            NotificationInfo{v["title"].get<std::string>(), v["text"].get<std::string>()});
                } else {
                    problems.push_back(
                        "notifications.messages is not a list of {\"title\", \"text\"} texts; keeping the "
                        "built-in messages");
                }
            }
        }
    }
    return c;
}

ServicesConfig ServicesConfig::Load(const std::filesystem::path& builtInFile,
                                    const std::filesystem::path& dataDirFile) {
    ServicesConfig c;
    // Order decides precedence: the data folder's file comes second, so its values win over the
    // built-in ones. An empty path is skipped without a warning.
    for (const std::filesystem::path& file : {builtInFile, dataDirFile}) {
        if (file.empty()) continue;
        bool exists = false;
        const std::string text = ReadText(file, exists);
        if (!exists) {
            // Just the built-in file is expected to exist; a missing data folder file is ordinary
            // and passes silently.
            if (file == builtInFile)
                Log::Warning(file.string() + " not found; the services run without settings");
            continue;
        }
        std::vector<std::string> problems;
        // The settings so far serve as the base, so a file that is not valid JSON gives them back
        // unchanged.
        c = Parse(text, c, problems);
        // The file is only read: a broken one stays as it is for the player to mend.
        for (const std::string& p : problems) Log::Warning(file.string() + ": " + p);
    }
    return c;
}

// The shared settings start with the struct's own defaults. Load returns a separate object and
// does not touch them, so its result has to be assigned here to take effect. The object is not
// deleted, which keeps the reference valid until the process ends.
ServicesConfig& ServicesConfig::Current() {
    static auto* c = new ServicesConfig();
    return *c;
}

}  // namespace vesk
