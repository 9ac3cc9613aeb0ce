/*
 * Turns the per-level tables into a stats object and builds the skill around it.
 */
#include "skills/rotating_orbs_skill_info.h"

#include "skills/rotating_orbs.h"

namespace vesk {

// Each call makes its own stats object, so two created skills share none.
std::unique_ptr<IActiveSkill> RotatingOrbsSkillInfo::Create(int level, World* world, ICharacter* character,
                                                            EventHandler* eventHandler) {
    return std::make_unique<RotatingOrbs>(world, character,
                                          std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                          level, eventHandler, OrbTemplate);
}

ActiveSkillStats RotatingOrbsSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::Radius] = LevelValue(RadiusForLevel, level);
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(OrbCountForLevel, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(LinearSpeedForLevel, level);
    // The same at each level. Projectile adds 1 and counts hits in an int, which holds about 2.1e9
    // at 32 bits, so 1e9 leaves room.
    s[ActiveSkillStatType::PassThroughAmount] = kPassThroughAmount;
    return s;
}

}  // namespace vesk
