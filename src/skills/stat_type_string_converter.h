#pragma once
// The interface texts shown for each skill stat and each character stat.
#include <string_view>

#include "characters/character_stats.h"
#include "skills/active_skill_stats.h"

namespace vesk {

class StatTypeStringConverter {
public:
    /// Fails with ArgumentOutOfRangeError("type") outside 0..10.
    static std::string_view GetDisplayName(ActiveSkillStatType type);
    static std::string_view GetDisplayName(StatType type);
};

}  // namespace vesk
