/*
 * Turns the per-level tables into a magic wand skill, with a new stat block for each one created.
 */
#include "skills/magic_wand_skill_info.h"

#include "skills/magic_wand.h"

namespace vesk {

std::unique_ptr<IActiveSkill> MagicWandSkillInfo::Create(int level, World* world, ICharacter* character,
                                                         EventHandler* eventHandler) {
    return std::make_unique<MagicWand>(world, character,
                                       std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level,
                                       eventHandler, ProjectileTemplate);
}

ActiveSkillStats MagicWandSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    // Pass-through is not set, so it keeps the stat block's initial value. MaxLevel follows
    // CooldownForLevel, so the other tables need entries for the same levels.
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedForLevel, level);
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(ProjectileCountForLevel, level);
    return s;
}

}  // namespace vesk
