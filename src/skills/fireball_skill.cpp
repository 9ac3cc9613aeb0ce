/*
 * Gives each fireball a straight path from its spawn point, aimed at a random living enemy in
 * range when the path is built; the path does not follow that enemy afterwards.
 */
#include "skills/fireball_skill.h"

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "run/world.h"
#include "skills/enemies_in_sphere.h"
#include "skills/linear_movement.h"

namespace vesk {

FireballSkill::FireballSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                             int level, EventHandler* eventHandler, int projectileTemplate, float range)
    : ThrowingWeaponSkillBase(world, character, std::move(stats), level, eventHandler, projectileTemplate,
                              kPhaseDifference, 0.0f),
      _range(range) {
    // Room in the shared pool of straight paths for this skill's shots in flight.
    _movementRoom = LinearMovement::Reservation(32);
}

IMovementComponent* FireballSkill::BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3&) {
    glm::vec3 direction(0, 0, 1);
    {
        QueryResult<EnemyScript*>& result =
            EnemiesInSphere(*GetWorld(), spawnPos, _range);
        // Gives the borrowed query result back at the end of this block, so the target must not be
        // looked up in it later.
        QueryResult<EnemyScript*>::Use use(result);
        const PooledList<EnemyScript*>& enemies = *result.Entities();
        if (enemies.Count() > 0) {
            // Needs Range to leave out its upper bound, as Count() itself is not a valid index.
            EnemyScript* target = enemies[Random::Engine().Range(0, enemies.Count())];
            const glm::vec3 toTarget = target->Position() - spawnPos;
            // An enemy exactly on the spawn point gives a zero vector, which cannot be normalized;
            // the shot then keeps the +z default.
            if (glm::length(toTarget) > 0) direction = glm::normalize(toTarget);
        }
    }
    const float speed = Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
    return LinearMovement::Create(spawnPos, direction, speed);
}

}  // namespace vesk
