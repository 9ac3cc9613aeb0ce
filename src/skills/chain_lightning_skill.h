#pragma once
// Chain lightning: each burst sends sparks from the hero, 0.2 s apart, that jump from enemy to
// enemy. The definition fixes the spawn count at 1, so a burst is one spark plus one per extra
// projectile of the hero.
#include "skills/strike_skill_base.h"

namespace vesk {

class ChainLightningSkill final : public StrikeSkillBase {
public:
    static constexpr float kPhaseDifference = 0.2f;

    ChainLightningSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                        int level, EventHandler* eventHandler, int chainLightningTemplate, float range);
    void Update(float dt) override;
    /// Kept from the definition; the sparks pick their targets by their own jump distance.
    float Range() const { return _range; }

private:
    int _chainLightningTemplate;
    float _range;
};

}  // namespace vesk
