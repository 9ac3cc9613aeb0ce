/*
 * Builds the frost aura from its per-level tables, with a new stats block for each skill created.
 */
#include "skills/frost_aura_skill_info.h"

#include "skills/frost_aura_skill.h"

namespace vesk {

std::unique_ptr<IActiveSkill> FrostAuraSkillInfo::Create(int level, World* world, ICharacter* character,
                                                         EventHandler* eventHandler) {
    return std::make_unique<FrostAuraSkill>(world, character,
                                            std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)),
                                            level, eventHandler, AuraTemplate);
}

ActiveSkillStats FrostAuraSkillInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    s[ActiveSkillStatType::AreaDps] = LevelValue(AreaDpsForLevel, level);
    // Serves twice in the skill: as the time between ticks and as the duration passed with each
    // hit, so changing it alters both together.
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::Radius] = LevelValue(RadiusForLevel, level);
    return s;
}

}  // namespace vesk
