#pragma once
// Fireballs: bursts of blasts, 0.1 s apart, each aimed anew at a random enemy within range of the
// hero (world +z when there is none).
#include "skills/i_movement_component.h"
#include "skills/throwing_weapon_skill_base.h"

namespace vesk {

class FireballSkill final : public ThrowingWeaponSkillBase {
public:
    static constexpr float kPhaseDifference = 0.1f;

    FireballSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                  EventHandler* eventHandler, int projectileTemplate, float range);

    /// The spawn direction is not used.
    IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3& spawnDir) override;

private:
    MovementReservation _movementRoom;
    float _range;
};

}  // namespace vesk
