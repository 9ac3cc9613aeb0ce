#pragma once
// Definition of the magic missiles: rings of blades flying outwards.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class MagicMissilesInfo : public SkillInfo {
    VESK_COMPONENT(MagicMissilesInfo)
public:
    std::vector<float> BaseDamageForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<int> BladeCountForLevel;
    std::vector<float> SpeedForLevel;
    std::vector<int> PenetrationAmount;
    /// Projectile template id (stored as "projectileTemplate").
    int projectileTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(CooldownForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
