/*
 * Turns the per-level tables into a stat block and starts a RotatingBlades skill with it. Create
 * goes through CreateStatForLevel, so the running skill and any caller that only wants the numbers
 * get the same values for a level.
 */
#include "skills/spiral_hammer_skill_info.h"

#include "skills/rotating_blades.h"

namespace vesk {

std::unique_ptr<IActiveSkill> SpiralHammerSkillInfo::Create(int level, World* world, ICharacter* character,
                                                            EventHandler* eventHandler) {
    // Each call allocates its own stats, so skills created from this definition do not share one
    // block.
    return std::make_unique<RotatingBlades>(world, character,
                                            std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                            level, eventHandler, Projectile, StartingRadius);
}

ActiveSkillStats SpiralHammerSkillInfo::CreateStatForLevel(int level) const {
    // Stats not assigned below keep the defaults of ActiveSkillStats.
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(ProjectileCountForLevel, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedForLevel, level);
    s[ActiveSkillStatType::PassThroughAmount] = LevelValue(PassThroughAmountForLevel, level);
    return s;
}

}  // namespace vesk
