/*
 * Fires projectiles by joining three parts each frame: the generator is advanced, the cooldown
 * says how many shots are due, and each shot gets a position, a projectile from the world and a
 * movement. A projectile is usable only once Init has run, which is the last step of a spawn.
 */
#include "skills/throwing_weapon_skill.h"

#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "platform/scene/templates.h"
#include "run/world.h"
#include "skills/i_movement_component.h"
#include "skills/i_spawn_generator.h"
#include "skills/projectile.h"

namespace vesk {

ThrowingWeaponSkill::ThrowingWeaponSkill(World* world, ICharacter* character,
                                         std::unique_ptr<CooldownManager> cooldownManager,
                                         std::unique_ptr<ISpawnGenerator> spawnGenerator,
                                         int projectileTemplate, MovementBuilder movementBuilder,
                                         std::shared_ptr<ActiveSkillStats> stats, EventHandler* eventHandler)
    : _spawnGen(std::move(spawnGenerator)),
      _cooldownManager(std::move(cooldownManager)),
      _projectileTemplate(projectileTemplate),
      _movementBuilder(std::move(movementBuilder)),
      _world(world),
      _character(character),
      _activeSkillStats(std::move(stats)),
      _skillName(TemplateStore::Current().Get(projectileTemplate).Name()) {
    // Built in the body because it needs _skillName, the last member to be initialised. It reads
    // _activeSkillStats since the stats parameter has already been moved from.
    _hitListener = std::make_shared<HitApplier>(character, _activeSkillStats, eventHandler, _skillName);
}

// Defined here because the header only forward-declares ISpawnGenerator, and unique_ptr needs the
// full type to delete it.
ThrowingWeaponSkill::~ThrowingWeaponSkill() = default;

void ThrowingWeaponSkill::Update(float dt) {
    // Advanced before the cooldown check, so shots leaving this frame use the generator's current
    // state.
    _spawnGen->Update(dt, _character->Stats());
    _spawnGen->DebugDraw();
    const int n = _cooldownManager->Check(dt);
    for (int i = 0; i < n; ++i) SpawnNewProjectile();
}

void ThrowingWeaponSkill::SpawnNewProjectile() {
    glm::vec3 pos, dir;
    _spawnGen->Generate(pos, dir);
    Projectile* projectile = _world->CreateProjectile(_projectileTemplate, pos, Transform::LookRotation(dir));
    IMovementComponent* movement = nullptr;
    try {
        movement = _movementBuilder(pos, dir);
    } catch (...) {
        // The projectile is already in the world's list but has no shooter, stats or hit listener;
        // retire it so that the world hands it back instead of playing (and exploding) it.
        projectile->Alive = false;
        throw;
    }
    // All shots receive the same stats and listener, but each has its own movement.
    projectile->Init(_world, _character, _activeSkillStats, _hitListener, movement);
}

}  // namespace vesk
