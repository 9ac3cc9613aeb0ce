/*
 * Reads the per-level tables of the definition into a stats block and builds the fireball skill
 * around it.
 */
#include "skills/fireball_skill_info.h"

#include "skills/fireball_skill.h"

namespace vesk {

std::unique_ptr<IActiveSkill> FireballSkillInfo::Create(int level, World* world, ICharacter* character,
                                                        EventHandler* eventHandler) {
    // Each call makes its own stats block, so two skills created from this definition do not share
    // one.
    return std::make_unique<FireballSkill>(world, character,
                                           std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                           level, eventHandler, FireballProjectileTemplate, Range);
}

ActiveSkillStats FireballSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::Radius] = LevelValue(BlastRadiusForLevel, level);
    // SpawnCount is what the burst cooldown reads, through the hero's modifiers, as the number of
    // shots to schedule.
    s[ActiveSkillStatType::SpawnCount] = LevelValue(ProjectileCountForLevel, level);
    return s;
}

}  // namespace vesk
