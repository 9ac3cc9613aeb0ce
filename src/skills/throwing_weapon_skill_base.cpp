/*
 * Wires a ThrowingWeaponSkill to a forward spawn generator, a cooldown manager and the concrete
 * skill's BuildMovementComponent.
 */
#include "skills/throwing_weapon_skill_base.h"

#include "skills/forward_spawn.h"

namespace vesk {

// The stats parameter is moved into the base first, so the body must use SharedStats(). The
// movement builder captures this, which ties the weapon to this very object: the skill must not
// move while the weapon can fire.
ThrowingWeaponSkillBase::ThrowingWeaponSkillBase(World* world, ICharacter* character,
                                                 std::shared_ptr<ActiveSkillStats> stats, int level,
                                                 EventHandler* eventHandler, int projectileTemplate,
                                                 float phaseDifference, float sideSpread)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler) {
    // The builder calls the concrete skill only when a shot leaves, long after construction.
    _weapon = std::make_unique<ThrowingWeaponSkill>(
        world, character, std::make_unique<CooldownManager>(SharedStats(), character, phaseDifference),
        std::make_unique<ForwardSpawn>(character, sideSpread), projectileTemplate,
        [this](const glm::vec3& pos, const glm::vec3& dir) { return BuildMovementComponent(pos, dir); },
        SharedStats(), eventHandler);
}

}  // namespace vesk
