/*
 * Turns the per-level tables into a knife throw. Create resolves the level once into a new stat
 * block and passes the movement type on unchecked; KnifeThrowing rejects an unknown one when it
 * builds a path.
 */
#include "skills/knife_throwing_info.h"

#include "skills/knife_throwing.h"

namespace vesk {

std::unique_ptr<IActiveSkill> KnifeThrowingInfo::Create(int level, World* world, ICharacter* character,
                                                        EventHandler* eventHandler) {
    return std::make_unique<KnifeThrowing>(world, character,
                                           std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                           level, eventHandler, ProjectileTemplate, MovementType);
}

ActiveSkillStats KnifeThrowingInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    // MaxLevel counts CooldownPerLevel alone, so a new level needs an entry in each of these
    // tables, not just in that one.
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevels, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedPerLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(CountPerLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownPerLevel, level);
    s[ActiveSkillStatType::PassThroughAmount] = LevelValue(PenetrationAmount, level);
    return s;
}

}  // namespace vesk
