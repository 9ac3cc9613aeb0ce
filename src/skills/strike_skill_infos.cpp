/*
 * Builds the three strike skills from their per-level tables. Each Create asks its own
 * CreateStatForLevel for a fresh stat block, wraps it in a shared pointer and passes it on with
 * the level, the event handler, a template id and a range. The stat functions only read the
 * tables, so they can also be called for levels that are not in play.
 */
#include "skills/strike_skill_infos.h"

#include "skills/chain_lightning_skill.h"
#include "skills/lightning_skill.h"
#include "skills/meteor_skill.h"

namespace vesk {

std::unique_ptr<IActiveSkill> LightningSkillInfo::Create(int level, World* world, ICharacter* character,
                                                         EventHandler* eventHandler) {
    // The stats are newly allocated for each skill, while Range is passed as a plain constructor
    // argument and does not vary with level.
    return std::make_unique<LightningSkill>(world, character,
                                            std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                            level, eventHandler, LightningStrikeTemplate, Range);
}

ActiveSkillStats LightningSkillInfo::CreateStatForLevel(int level) const {
    // Only the four stats below come from tables; the rest keep their defaults. MaxLevel is taken
    // from DamageForLevel alone, so lengthening another table adds no level.
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::SpawnCount] = LevelValue(LightningCountForLevel, level);
    s[ActiveSkillStatType::Radius] = LevelValue(HitRadiusForLevel, level);
    return s;
}

std::unique_ptr<IActiveSkill> ChainLightningSkillInfo::Create(int level, World* world, ICharacter* character,
                                                              EventHandler* eventHandler) {
    return std::make_unique<ChainLightningSkill>(
        world, character, std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level, eventHandler,
        ChainLightningTemplate, Range);
}

ActiveSkillStats ChainLightningSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    // This table holds floats, unlike the integer count table of the lightning skill, so a
    // fractional entry is not ruled out by its type.
    s[ActiveSkillStatType::JumpCount] = LevelValue(MaxJumpCountForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::ProjectileSpeed] = LevelValue(SpeedForLevel, level);
    // Has no table: the value is the same at every level, so an upgrade never changes it.
    s[ActiveSkillStatType::SpawnCount] = 1;
    return s;
}

std::unique_ptr<IActiveSkill> MeteorSkillInfo::Create(int level, World* world, ICharacter* character,
                                                      EventHandler* eventHandler) {
    return std::make_unique<MeteorSkill>(world, character,
                                         std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level,
                                         eventHandler, MeteorTemplate, FallRange);
}

ActiveSkillStats MeteorSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    // MaxLevel follows Cooldowns here, not this damage table, so a new meteor level has to be
    // added there to be reachable.
    s[ActiveSkillStatType::Damage] = LevelValue(BaseDamages, level);
    s[ActiveSkillStatType::AreaDps] = LevelValue(BaseAreaDps, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(Cooldowns, level);
    s[ActiveSkillStatType::Radius] = LevelValue(Radius, level);
    s[ActiveSkillStatType::Duration] = LevelValue(Duration, level);
    // Fixed for all levels, as for chain lightning.
    s[ActiveSkillStatType::SpawnCount] = 1;
    return s;
}

}  // namespace vesk
