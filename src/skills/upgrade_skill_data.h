#pragma once
// One offer on the level-up screen: a new skill, the next level of an owned one, or the coin offer
// that stands in when nothing else can be offered. Built fresh each time the screen opens.
#include <optional>
#include <string>
#include <vector>

#include "skills/skill_info_data.h"

namespace vesk {

class PlayerScript;
class SkillInfo;
class PassiveSkillInfo;
class Entity;

struct UpgradeSkillData {
    PlayerScript* Player = nullptr;
    /// Image path below the assets folder ("icons/wand.png").
    std::string UIIcon;
    std::string SkillName;
    /// The level the skill has once taken (0: a new skill); -1 for the coin offer.
    int Level = 0;
    /// The definition's MaxLevel; -1 for the coin offer.
    int MaxLevel = 0;
    /// The definition's description; once drawn onto a button, the formatted stat lines instead
    /// when there are any.
    std::string Description;
    /// The stat lines: what a new passive gives, what an upgrade changes. Absent for a new active
    /// skill and the coin offer.
    std::optional<std::vector<SkillInfoData>> UpgradeListing;
    /// The lines' storage while UpgradeListing is absent, so that an offer written again and again
    /// (a screen's offers) does not allocate it anew.
    std::vector<SkillInfoData> SpareListing;
    SkillInfo* ActiveSkillInfo = nullptr;
    vesk::PassiveSkillInfo* PassiveSkillInfo = nullptr;
    /// The button showing the offer (where the coin burst starts); set by the screen.
    Entity* UpgradeButtonEntity = nullptr;
    /// Coins paid by the coin offer; 0 for every other offer.
    int Reward = 0;

    bool IsMoneyOffer() const { return Level < 0 && !ActiveSkillInfo && !PassiveSkillInfo; }
};

}  // namespace vesk
