/*
 * Turns the per-level tables into a running holy shield; each Create call builds a new stat block,
 * so skills made from one definition do not share stats.
 */
#include "skills/holy_shield_info.h"

#include "skills/holy_shield.h"

namespace vesk {

std::unique_ptr<IActiveSkill> HolyShieldInfo::Create(int level, World* world, ICharacter* character,
                                                     EventHandler* eventHandler) {
    return std::make_unique<HolyShield>(world, character,
                                        std::make_shared<ActiveSkillStats>(CreateStatForLevel(level)), level,
                                        eventHandler, ShieldTemplate);
}

ActiveSkillStats HolyShieldInfo::CreateStatForLevel(int level) const {
    ActiveSkillStats s;
    // These are the two stats HolyShield reads for its timers.
    s[ActiveSkillStatType::Cooldown] = LevelValue(CooldownForLevel, level);
    s[ActiveSkillStatType::Duration] = LevelValue(DurationForLevel, level);
    return s;
}

}  // namespace vesk
