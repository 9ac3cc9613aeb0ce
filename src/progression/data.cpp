#include "progression/data.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace vesk {

std::string Data::ToJson() const {
    // nlohmann's ordered_json keeps the declaration order of the keys.
    nlohmann::ordered_json j;
    j["gameCount"] = gameCount;
    j["chapter"] = chapter;
    j["money"] = money;
    j["healthUpgrade"] = healthUpgrade;
    j["damageUpgrade"] = damageUpgrade;
    j["offlineEarningsUpgrade"] = offlineEarningsUpgrade;
    j["lastOpenDateTime"] = lastOpenDateTime;
    return j.dump();
}

bool Data::FromJson(const std::string& text, Data& out, std::string& problem) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    Data d;
    auto readInt = [&](const char* key, int& field) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (it->is_number_integer()) {
            const auto v = it->get<long long>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(v);
                return true;
            }
        }
        problem = std::string("\"") + key + "\" is not a 32-bit integer";
        return false;
    };
    if (!readInt("gameCount", d.gameCount) || !readInt("chapter", d.chapter) || !readInt("money", d.money) ||
        !readInt("healthUpgrade", d.healthUpgrade) || !readInt("damageUpgrade", d.damageUpgrade) ||
        !readInt("offlineEarningsUpgrade", d.offlineEarningsUpgrade))
        return false;
    if (auto it = j.find("lastOpenDateTime"); it != j.end()) {
        if (!it->is_string()) {
            problem = "\"lastOpenDateTime\" is not a string";
            return false;
        }
        d.lastOpenDateTime = it->get<std::string>();
    }
    out = std::move(d);
    return true;
}

}  // namespace vesk
