#pragma once
// The hit listener of a skill: reads the skill's damage for its owner's current stats, applies it,
// and reports the hit (a negative health change for the hit numbers and the damage for the skill's
// statistics) when at least one whole hit point was taken. Single hits also knock back.
#include <memory>
#include <string>
#include <string_view>

#include "characters/i_hit_listener.h"

namespace vesk {

class ActiveSkillStats;
class EventHandler;
class ICharacter;

class HitApplier final : public IHitListener {
public:
    /// The stats are shared with the skill, so a level change reaches the applier at once.
    HitApplier(ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, EventHandler* eventHandler,
               std::string_view skillName);

    void OnHit(Entity& entity, ICharacter& hitCharacter) override;
    /// dps × duration × the owner's DamageMultiplier (which the modified AreaDps already holds once).
    void OnContinousHit(Entity& entity, ICharacter& hitCharacter, float duration) override;

    std::string_view SkillName() const { return _skillName; }

private:
    void Report(ICharacter& hitCharacter, float damage, int taken);

    EventHandler* _eventHandler;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    ICharacter* _character;
    std::string_view _skillName;  // interned: the queued damage records refer to it
};

}  // namespace vesk
