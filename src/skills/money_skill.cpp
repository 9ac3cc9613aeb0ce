#include "skills/money_skill.h"

#include "progression/data_manager.h"

namespace vesk {

int MoneySkill::reward() {
    return RewardFor(DataManager::HasData() ? DataManager::GameData().chapter : 0);
}

std::string MoneySkill::GetDescription(int gold) {
    return " <color=green>+" + std::to_string(gold) + "</color> 金币";
}

}  // namespace vesk
