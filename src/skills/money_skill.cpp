/*
 * Works out the coin reward from the saved chapter and formats its label.
 */
#include "skills/money_skill.h"

#include <cstdio>

#include "progression/data_manager.h"

namespace vesk {

// A saved chapter of 2 pays 2 x 5 + 15 = 25.
int MoneySkill::reward() {
    return RewardFor(DataManager::HasData() ? DataManager::GameData().chapter : 0);
}

std::string MoneySkill::GetDescription(int gold) {
    std::string out;
    WriteDescription(out, gold);
    return out;
}

void MoneySkill::WriteDescription(std::string& out, int gold) {
    // Large enough for any int: 30 bytes of fixed UTF-8 text, at most 11 for the number, and the
    // terminator.
    char text[64];
    std::snprintf(text, sizeof text, " <color=green>+%d</color> 金币", gold);
    out.assign(text);
}

}  // namespace vesk
