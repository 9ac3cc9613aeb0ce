/*
 * Gives a burst-throwing skill its aim: each shot looks up the nearest enemy and gets a straight
 * path towards where that enemy is now. The bolt does not home, so a target that moves away can be
 * missed.
 */
#include "skills/magic_wand.h"

#include <glm/geometric.hpp>

#include "blobs/query_manager.h"
#include "characters/enemy_script.h"
#include "gameplay/i_character.h"
#include "run/world.h"
#include "skills/linear_movement.h"

namespace vesk {

MagicWand::MagicWand(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                     EventHandler* eventHandler, int projectileTemplate)
    : ThrowingWeaponSkillBase(world, character, std::move(stats), level, eventHandler, projectileTemplate,
                              kPhaseDifference, 0.0f) {
    // Room in the shared pool of straight paths for this skill's shots in flight.
    _movementRoom = LinearMovement::Reservation(32);
}

IMovementComponent* MagicWand::BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3&) {
    const glm::vec3 ownerPos = Character()->Position();
    const auto [enemy, distance] = GetWorld()->GetQueryManager().GetNearestEnemy(ownerPos);
    glm::vec3 direction(0, 0, 1);
    // An enemy exactly on the hero gives a zero vector, which cannot be normalised, so that case
    // keeps the +z default too.
    if (enemy && distance > 0) direction = glm::normalize(enemy->Position() - ownerPos);
    const float speed = Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
    return LinearMovement::Create(spawnPos, direction, speed);
}

}  // namespace vesk
