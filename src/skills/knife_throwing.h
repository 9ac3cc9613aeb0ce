#pragma once
// Knife throw: bursts of knives, 0.3 s apart, along the hero's facing from points up to 1.5 units
// to either side; they fly straight, on a sine wave, or wander around the hero.
#include "skills/i_movement_component.h"
#include "skills/knife_throwing_info.h"
#include "skills/throwing_weapon_skill_base.h"

namespace vesk {

class KnifeThrowing final : public ThrowingWeaponSkillBase {
public:
    static constexpr float kPhaseDifference = 0.3f;

    KnifeThrowing(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                  EventHandler* eventHandler, int projectileTemplate, MovementType movementType);

    /// A movement type outside the enum fails with ArgumentOutOfRangeError("movementType").
    IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3& spawnDir) override;

private:
    MovementReservation _movementRoom;
    MovementType _movementType;
};

}  // namespace vesk
