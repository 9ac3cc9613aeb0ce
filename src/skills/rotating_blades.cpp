/*
 * Hands a cooldown manager, a rotating spawn generator and a movement callback to a
 * ThrowingWeaponSkill. The callback ignores the generated position and direction, because the
 * orbit is built from the hero and the start radius alone.
 */
#include "skills/rotating_blades.h"

#include "gameplay/i_character.h"
#include "skills/full_turn.h"
#include "skills/orbital_movement.h"
#include "skills/rotational_spawn.h"

namespace vesk {

RotatingBlades::RotatingBlades(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                               int level, EventHandler* eventHandler, int projectileTemplate,
                               float startingRadius)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler), _radius(startingRadius) {
    _movementRoom = OrbitalMovement::Reservation(32);
    _skill = std::make_unique<ThrowingWeaponSkill>(
        world, character, std::make_unique<CooldownManager>(SharedStats(), character, kPhaseDifference),
        std::make_unique<RotationalSpawn>(character, kSpawnRotationPeriod), projectileTemplate,
        [this](const glm::vec3&, const glm::vec3&) { return BuildMovement(); }, SharedStats(), eventHandler);
}

IMovementComponent* RotatingBlades::BuildMovement() {
    // One turn at the start radius takes its circumference over the projectile speed.
    const float speed = Stats().GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, Character()->Stats());
    // The third argument is the time of one turn: radius 2 at speed 4 gives 2 * 2 pi / 4, about
    // 3.14 seconds. The speed is read per hammer, so a changed stat applies to the next one.
    return OrbitalMovement::Create(Character(), _radius, _radius * FullTurn::kTwoPi / speed,
                                   kRadiusIncreaseSpeed, kMaxAngularSpeed);
}

}  // namespace vesk
