#pragma once
// Meteors: when the cooldown runs out one meteor falls on a random point of the visible region
// (one per frame in which shots are due, whatever their number, so extra projectiles do not add
// meteors) and leaves a burning zone.
#include "skills/strike_skill_base.h"

namespace vesk {

class MeteorSkill final : public StrikeSkillBase {
public:
    MeteorSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                EventHandler* eventHandler, int meteorTemplate, float fallRange);
    void Update(float dt) override;

private:
    int _meteor;
    float _fallRange;
};

}  // namespace vesk
