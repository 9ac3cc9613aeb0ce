/*
 * Converts the saved record to and from its JSON text. Writing formats the counters by hand and
 * appends the escaped date; reading goes through the JSON library into a temporary record that
 * replaces the caller's only once every key has passed. A wrong kind of value fails the whole
 * read, while a number out of range only loses that field.
 */
#include "progression/data.h"

#include "platform/storage/preference_store.h"

#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace vesk {

std::string Data::ToJson() const {
    std::string out;
    WriteJson(out);
    return out;
}

void Data::WriteJson(std::string& out) const {
    // The keys in declaration order and the text escaped as the JSON library writes them, so the
    // stored record reads the same whichever wrote it.
    char numbers[256];
    // The fixed text is 113 characters and six ints take at most 11 each, 179 in all, so the
    // buffer cannot truncate and n is the true length. A new or longer key must keep within it.
    const int n =
        std::snprintf(numbers, sizeof numbers,
                      "{\"gameCount\":%d,\"chapter\":%d,\"money\":%d,\"healthUpgrade\":%d,"
                      "\"damageUpgrade\":%d,\"offlineEarningsUpgrade\":%d,\"lastOpenDateTime\":",
                      gameCount, chapter, money, healthUpgrade, damageUpgrade, offlineEarningsUpgrade);
    out.assign(numbers, static_cast<std::size_t>(n));
    AppendJsonString(out, lastOpenDateTime);
    out += '}';
}

bool Data::FromJson(const std::string& text, Data& out, std::string& problem, std::vector<std::string>* reset) {
    // With exceptions turned off, broken text comes back as a discarded value instead of throwing.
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
    // False means a wrong kind of value and stops the read; a missing or out-of-range number
    // returns true and leaves the default. A chapter of -1 stays 0 and is listed in reset, while
    // money of -50 is kept.
    auto readInt = [&](const char* key, int& field, bool mayBeNegative) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer()) {
            problem = std::string("\"") + key + "\" is not a whole number";
            return false;
        }
        // Unsigned values past the int64 range must not wrap into negative ones.
        const bool inRange =
            it->is_number_unsigned()
                ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : it->get<std::int64_t>() >= (mayBeNegative ? std::numeric_limits<int>::min() : 0) &&
                      it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (inRange)
            field = static_cast<int>(it->get<std::int64_t>());
        else if (reset)
            reset->push_back(key);
        return true;
    };
    // The first failing key ends the chain, so problem names that one; reset may already hold
    // earlier keys even though the read fails.
    if (!readInt("gameCount", d.gameCount, false) || !readInt("chapter", d.chapter, false) ||
        !readInt("money", d.money, true) || !readInt("healthUpgrade", d.healthUpgrade, false) ||
        !readInt("damageUpgrade", d.damageUpgrade, false) ||
        !readInt("offlineEarningsUpgrade", d.offlineEarningsUpgrade, false))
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
