#pragma once
// One display line of a stat on the offer and chest screens: either a single value or a change
// from one value to another.
#include <string>

namespace vesk {

struct SkillInfoData {
    std::string StatDisplayName;
    /// The line compares FromValue with ToValue.
    bool IsUpgrade = false;
    std::string FromValue;
    std::string ToValue;

    /// "name: value" for a single value; for an upgrade the name and ": " in white, the old value in
    /// amber and the signed change in green, with as many decimals as the more precise of the two
    /// values and a percent sign when the new value carries one.
    std::string GetFormatedString(bool newLine) const;
    /// GetFormatedString appended to `out` (allocates nothing while its capacity suffices).
    void AppendFormatedString(std::string& out, bool newLine) const;

    /// Decimals needed to show `value` (0..3, up to a tolerance of 0.001).
    static int GetDecimalCount(float value);
};

}  // namespace vesk
