#pragma once
// Spiral hammer: bursts of hammers, 0.3 s apart, that circle the hero on a widening spiral. Each
// starts at world +x of the hero at the start radius, circles at a linear speed equal to the
// projectile speed, drifts outwards at 0.5 units per second and turns faster as it widens, never
// above 10 radians per second, until its lifetime ends.
#include <memory>

#include "gameplay/active_skill_base.h"
#include "skills/i_movement_component.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class RotatingBlades final : public ActiveSkillBase {
public:
    static constexpr float kPhaseDifference = 0.3f;
    static constexpr float kSpawnRotationPeriod = 1.0f;
    static constexpr float kRadiusIncreaseSpeed = 0.5f;
    static constexpr float kMaxAngularSpeed = 10.0f;

    /// `projectileTemplate` is a template id; its name is the skill's name in the damage records.
    RotatingBlades(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                   EventHandler* eventHandler, int projectileTemplate, float startingRadius);

    void Update(float dt) override { _skill->Update(dt); }
    void SetRemainingCooldown(float s) override { _skill->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _skill->GetCooldownInfo(cooldown, remaining);
    }
    ThrowingWeaponSkill& Weapon() { return *_skill; }

protected:
    void _OnRemovedFromCharacter() override {}

private:
    IMovementComponent* BuildMovement();

    MovementReservation _movementRoom;
    float _radius;
    std::unique_ptr<ThrowingWeaponSkill> _skill;
};

}  // namespace vesk
