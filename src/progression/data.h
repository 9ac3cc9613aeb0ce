#pragma once
// The saved record: everything that survives between runs. Stored as one JSON object with the
// seven keys in this order under the preference key "Save".
#include <string>
#include <vector>

namespace vesk {

struct Data {
    int gameCount = 0;
    int chapter = 0;
    int money = 0;
    int healthUpgrade = 0;
    int damageUpgrade = 0;
    int offlineEarningsUpgrade = 0;
    /// Local date and time (ISO 8601 with offset; the older "YYYY-MM-DD HH:MM:SS" is read too) from
    /// which offline earnings are counted.
    std::string lastOpenDateTime;

    /// The stored JSON text.
    std::string ToJson() const;
    /// ToJson into `out` (replaced; allocates nothing while its capacity suffices): the record is
    /// saved every few seconds while coins come in.
    void WriteJson(std::string& out) const;
    /// Parses a stored text. False (and `problem` says why) when it is not a JSON object or a key
    /// holds a value of the wrong kind (the counters are JSON integers: 1.5, 2.0 or "3" are not);
    /// `out` is then left unchanged. Missing keys keep their new-record values, and so does a whole
    /// number outside its field's range (beyond the int range; below 0 for every counter but
    /// money, which a purchase may leave negative); those keys are listed in `reset`.
    static bool FromJson(const std::string& text, Data& out, std::string& problem,
                         std::vector<std::string>* reset = nullptr);

    bool operator==(const Data&) const = default;
};

}  // namespace vesk
