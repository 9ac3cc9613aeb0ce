#pragma once
// The kinds of drop an enemy can leave.
namespace vesk {

enum class DropType : int {
    Xp = 0,
    Coin = 1,
    Heal = 2,
    Magnet = 3,
    KillAll = 4,
    SkillChest = 5,
};

}  // namespace vesk
