/*
 * Builds a mine skill for a level: the level tables are read into a new stats object, which the
 * skill then shares with its mines.
 */
#include "skills/mine_skill_info.h"

#include "skills/mine_skill.h"

namespace vesk {

std::unique_ptr<IActiveSkill> MineSkillInfo::Create(int level, World* world, ICharacter* character,
                                                    EventHandler* eventHandler) {
    return std::make_unique<MineSkill>(world, character,
                                       std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level,
                                       eventHandler, MineTemplate);
}

// Stats not set here keep the values of a default ActiveSkillStats.
ActiveSkillStats MineSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamagePerLevel, level);
    s[ActiveSkillStatType::Radius] = LevelValue(ExplosionRadiusForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    // The knock-back is the same at every level, so it has no table.
    s[ActiveSkillStatType::KnockBackForce] = kKnockBackForce;
    return s;
}

}  // namespace vesk
