/*
 * Sets up one ThrowingWeaponSkill that does all the work: a cooldown manager times the blades,
 * RadialSpawn gives each its direction, and a callback turns position and direction into a
 * straight flight. All of them use the same stats object.
 */
#include "skills/radial_blades.h"

#include "gameplay/i_character.h"
#include "skills/linear_movement.h"
#include "skills/radial_spawn.h"

namespace vesk {

RadialBlades::RadialBlades(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                           int level, EventHandler* eventHandler, int projectileTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler) {
    // A full ring at the top level, twice over while the last one is still out.
    _movementRoom = LinearMovement::Reservation(48);
    _skill = std::make_unique<ThrowingWeaponSkill>(
        world, character, std::make_unique<CooldownManager>(SharedStats(), character, kPhaseDifference),
        std::make_unique<RadialSpawn>(character, SharedStats()), projectileTemplate,
        [this](const glm::vec3& pos, const glm::vec3& dir) -> IMovementComponent* {
            // Read at each call, so a changed speed stat applies from the next blade made.
            const float speed =
                Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
            return LinearMovement::Create(pos, dir, speed);
        },
        SharedStats(), eventHandler);
}

}  // namespace vesk
