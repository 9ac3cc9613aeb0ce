#pragma once
// Lightning: each burst strikes random enemies within range of the hero, 0.05 s apart; a shot
// with no enemy in range is lost.
#include "skills/strike_skill_base.h"

namespace vesk {

class LightningSkill final : public StrikeSkillBase {
public:
    static constexpr float kPhaseDifference = 0.05f;

    LightningSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                   EventHandler* eventHandler, int lightningStrikeTemplate, float range);
    void Update(float dt) override;

private:
    int _lightningStrike;
    float _range;
};

}  // namespace vesk
