/*
 * Builds a nova skill for a level by reading damage, cooldown and radius from the level tables
 * into the stats the skill will run on.
 */
#include "skills/nova_skill_info.h"

#include "skills/nova_skill.h"

namespace vesk {

std::unique_ptr<IActiveSkill> NovaSkillInfo::Create(int level, World* world, ICharacter* character,
                                                    EventHandler* eventHandler) {
    // Each call makes its own stats object, so skills created from one definition do not share
    // their values.
    return std::make_unique<NovaSkill>(world, character,
                                       std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level,
                                       eventHandler, NovaParticleTemplate);
}

ActiveSkillStats NovaSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::Damage] = LevelValue(DamageForLevel, level);
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::Radius] = LevelValue(RadiusForLevel, level);
    return s;
}

}  // namespace vesk
