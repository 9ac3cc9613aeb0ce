#pragma once
// Magic missiles: bursts of blades, 0.1 s apart, flying straight out from the hero in evenly spaced
// directions; the k-th blade of the running count leaves at 2 pi k / n from world +x, so a whole
// burst covers the circle.
#include <memory>

#include "gameplay/active_skill_base.h"
#include "skills/i_movement_component.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class RadialBlades final : public ActiveSkillBase {
public:
    static constexpr float kPhaseDifference = 0.1f;

    /// `projectileTemplate` is a template id; its name is the skill's name in the damage records.
    RadialBlades(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                 EventHandler* eventHandler, int projectileTemplate);

    void Update(float dt) override { _skill->Update(dt); }
    void SetRemainingCooldown(float s) override { _skill->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _skill->GetCooldownInfo(cooldown, remaining);
    }
    ThrowingWeaponSkill& Weapon() { return *_skill; }

protected:
    void _OnRemovedFromCharacter() override {}

private:
    MovementReservation _movementRoom;
    std::unique_ptr<ThrowingWeaponSkill> _skill;
};

}  // namespace vesk
