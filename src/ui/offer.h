#pragma once
// One offer of the offer screen and the rules that list the possible offers for the hero now.
#include <optional>
#include <string>
#include <vector>

#include "skills/skill_info_data.h"

namespace vesk {

class PlayerScript;
class SkillInfo;
class PassiveSkillInfo;
class SkillRepository;
class Entity;

struct UpgradeSkillData {
    PlayerScript* Player = nullptr;
    std::string UIIcon;
    std::string SkillName;
    /// The level the skill will have when taken (0 a new skill); -1 the coin offer.
    int Level = 0;
    int MaxLevel = 0;
    std::string Description;
    std::optional<std::vector<SkillInfoData>> UpgradeListing;
    SkillInfo* ActiveSkillInfo = nullptr;
    ::vesk::PassiveSkillInfo* PassiveSkillInfo = nullptr;
    Entity* UpgradeButtonEntity = nullptr;
    bool IsCoinOffer() const { return Level < 0; }
};
using ScreenOffer = UpgradeSkillData;

/// Every offer possible now: the definitions of `skillPool` when given (the starting choice, no
/// passives), otherwise every definition of the repository, active then passive. A skill the hero
/// owns at its maximum level is never offered; a new one only while a slot is free.
std::vector<UpgradeSkillData> GetUpgradeSkills(PlayerScript& player, const SkillRepository* repository,
                                               const std::vector<SkillInfo*>* skillPool);

}  // namespace vesk
