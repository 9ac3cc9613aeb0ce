#pragma once
// The interface texts shown for each skill stat and each character stat.
#include <string_view>

#include "gameplay/active_skill_stats.h"
#include "gameplay/character_stats.h"

namespace vesk {

class StatTypeStringConverter {
public:
    /// Fails with ArgumentOutOfRangeError("type") outside 0..10.
    static std::string_view GetDisplayName(ActiveSkillStatType type);
    static std::string_view GetDisplayName(StatType type);
};

}  // namespace vesk
