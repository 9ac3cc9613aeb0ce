#pragma once
// A boss's area attack announced on the ground before it strikes, and its designer definition.
// Header-only, so that the boss AI (characters) can run such skills without linking the skill
// library.
#include <memory>
#include <utility>

#include "core/vesk_component.h"

namespace vesk {

class ICharacter;
class World;
class EventHandler;

class ITelegraphedSkill {
public:
    virtual ~ITelegraphedSkill() = default;
    virtual void Update(ICharacter& target, float dt) = 0;
    /// The (minimum, maximum) distance to the target within which the skill may be used.
    virtual std::pair<float, float> GetSkillRange() const = 0;
    virtual float RemainingCooldown() const = 0;
    virtual float Cooldown() const = 0;
    /// True when the skill started (it may refuse, or still be cooling down).
    virtual bool Use(ICharacter& target) = 0;
};

class TelegraphedSkillInfo : public VeskComponent {
public:
    /// Seconds the warning shows before the blow lands.
    float TelegraphTime = 2;

    /// A new skill for `boss`.
    virtual std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                           EventHandler* eventHandler) = 0;

protected:
    TelegraphedSkillInfo() = default;
    TelegraphedSkillInfo(const TelegraphedSkillInfo&) = default;
};

}  // namespace vesk
