/*
 * Turns the per-level tables into a RadialBlades skill, the class that does the actual firing;
 * this definition only picks the numbers and the projectile template.
 */
#include "skills/magic_missiles_info.h"

#include "skills/radial_blades.h"

namespace vesk {

std::unique_ptr<IActiveSkill> MagicMissilesInfo::Create(int level, World* world, ICharacter* character,
                                                        EventHandler* eventHandler) {
    return std::make_unique<RadialBlades>(world, character,
                                          std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                          level, eventHandler, projectileTemplate);
}

ActiveSkillStats MagicMissilesInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    // MaxLevel follows CooldownForLevel alone, so the other tables need entries for the same
    // levels. The blade count goes in as SpawnCount.
    s[ActiveSkillStatType::Damage] = LevelValue(BaseDamageForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(BladeCountForLevel, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedForLevel, level);
    s[ActiveSkillStatType::PassThroughAmount] = LevelValue(PenetrationAmount, level);
    return s;
}

}  // namespace vesk
