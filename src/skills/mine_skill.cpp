/*
 * Counts a cooldown down and, when it runs out, places a motionless projectile at the hero's
 * position. All mines share the skill's stats and its one hit applier, and each holds them by
 * shared pointer until it is disabled.
 */
#include "skills/mine_skill.h"

#include <algorithm>

#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "run/world.h"
#include "skills/no_movement.h"
#include "skills/projectile.h"

namespace vesk {

MineSkill::MineSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                     EventHandler* eventHandler, int mineTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
      _mineTemplate(mineTemplate),
      _hitApplier(std::make_shared<HitApplier>(character, SharedStats(), eventHandler, "MineSkill")) {
    // The first mine waits a full cooldown. Cooldown reads the character's stats, so the character
    // must not be null here.
    _remainingCooldown = Cooldown();
    // Mines lying on the field at once: a long lifetime over the shortest cooldown, with room to spare.
    _movementRoom = NoMovement::Reservation(24);
}

float MineSkill::Cooldown() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Cooldown, Character()->Stats());
}

void MineSkill::SetRemainingCooldown(float s) {
    _remainingCooldown = std::max(0.0f, s);
}

void MineSkill::GetCooldownInfo(float& cooldown, float& remaining) const {
    // Without a character there are no stats to modify the cooldown with, so the plain value is
    // reported.
    cooldown = Character() ? Cooldown() : Stats()[ActiveSkillStatType::Cooldown];
    remaining = std::max(0.0f, _remainingCooldown);
}

void MineSkill::Update(float dt) {
    _remainingCooldown -= dt;
    if (_remainingCooldown > 0) return;
    // Restarts from the full cooldown, dropping any overshoot: with 0.01 left, a cooldown of 2 and
    // a dt of 0.03, the timer goes to -0.02 and then to 2. A long frame therefore drops one mine
    // at most.
    _remainingCooldown = Cooldown();
    DropMine();
}

void MineSkill::DropMine() {
    ICharacter& hero = *Character();
    const glm::vec3 at = hero.Position();
    Projectile* mine = GetWorld()->CreateProjectile(_mineTemplate, at, glm::quat(1, 0, 0, 0));
    // The mine takes over the movement component and releases it when disabled. The facing is a
    // fixed +z, whatever way the hero looks.
    mine->Init(GetWorld(), &hero, SharedStats(), _hitApplier, NoMovement::Create(at, glm::vec3(0, 0, 1)));
}

}  // namespace vesk
