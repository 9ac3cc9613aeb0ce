/*
 * Supplies the flight paths for a skill that throws in bursts. The movement type given at
 * construction decides which pool gets room reserved and, later, which pool each shot draws from,
 * so the two switches must cover the same types.
 */
#include "skills/knife_throwing.h"

#include "gameplay/i_character.h"
#include "platform/base/errors.h"
#include "skills/linear_movement.h"
#include "skills/random_walk_movement.h"
#include "skills/sinusoidal_movement.h"

namespace vesk {

KnifeThrowing::KnifeThrowing(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                             int level, EventHandler* eventHandler, int projectileTemplate,
                             MovementType movementType)
    : ThrowingWeaponSkillBase(world, character, std::move(stats), level, eventHandler, projectileTemplate,
                              kPhaseDifference, 3.0f),
      _movementType(movementType) {
    // A full volley at the top level, several times over while earlier knives still fly.
    constexpr int kMovementsInFlight = 64;
    // Only the chosen type's pool is filled. Reservations add up: if a magic wand already holds 32
    // straight paths, 64 more here make the pool ready for 96. The member gives the share back
    // when the skill is destroyed.
    switch (_movementType) {
        case MovementType::Straight:
            _movementRoom = LinearMovement::Reservation(kMovementsInFlight);
            break;
        case MovementType::Sine:
            _movementRoom = SinusoidalMovement::Reservation(kMovementsInFlight);
            break;
        case MovementType::RandomWalk:
            _movementRoom = RandomWalkMovement::Reservation(kMovementsInFlight);
            break;
        default:
            break;  // an unknown type fails on the first shot, as it always has
    }
}

// The result belongs to a pool, so its user ends it with Release() and does not delete it.
IMovementComponent* KnifeThrowing::BuildMovementComponent(const glm::vec3& spawnPos,
                                                          const glm::vec3& spawnDir) {
    // Read for each shot, so a speed bonus affects knives thrown from then on, while straight
    // knives in flight keep their speed.
    const float speed = Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
    switch (_movementType) {
        case MovementType::Straight:
            return LinearMovement::Create(spawnPos, spawnDir, speed);
        case MovementType::Sine:
            return SinusoidalMovement::Create(spawnPos, spawnDir, 1.0f, 1.5f, speed);
        case MovementType::RandomWalk:
            return RandomWalkMovement::Create(spawnPos, spawnDir, speed, Character());
        default:
            throw ArgumentOutOfRangeError("movementType");
    }
}

}  // namespace vesk
