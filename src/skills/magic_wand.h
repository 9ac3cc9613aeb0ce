#pragma once
// The magic wand: bursts of bolts, 0.2 s apart, each at the enemy nearest to the hero at the moment
// of the shot (world +z when there is none).
#include "skills/i_movement_component.h"
#include "skills/throwing_weapon_skill_base.h"

namespace vesk {

class MagicWand final : public ThrowingWeaponSkillBase {
public:
    static constexpr float kPhaseDifference = 0.2f;

    MagicWand(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
              EventHandler* eventHandler, int projectileTemplate);

    /// The spawn direction is not used.
    IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3& spawnDir) override;

private:
    MovementReservation _movementRoom;
};

}  // namespace vesk
