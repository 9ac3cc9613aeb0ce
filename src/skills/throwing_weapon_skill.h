#pragma once
// The engine of every projectile-firing skill: a spawn generator decides where shots start, a
// burst cooldown how many leave this frame, and a movement builder of the concrete skill how each
// one flies. All projectiles of one skill share its stats object and its hit listener.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "gameplay/active_skill_stats.h"
#include "platform/base/inplace_function.h"
#include "skills/cooldown_manager.h"

namespace vesk {

class World;
class ICharacter;
class EventHandler;
class IHitListener;
class IMovementComponent;
class ISpawnGenerator;
class Projectile;

class ThrowingWeaponSkill {
public:
    /// A new movement from the spawn position and direction; the projectile takes ownership.
    using MovementBuilder = InplaceFunction<IMovementComponent*(const glm::vec3&, const glm::vec3&), 32>;

    /// `projectileTemplate` is a template id; its name is the skill's name in the damage records.
    /// An unknown template fails with IndexOutOfRangeError.
    ThrowingWeaponSkill(World* world, ICharacter* character, std::unique_ptr<CooldownManager> cooldownManager,
                        std::unique_ptr<ISpawnGenerator> spawnGenerator, int projectileTemplate,
                        MovementBuilder movementBuilder, std::shared_ptr<ActiveSkillStats> stats,
                        EventHandler* eventHandler);
    ~ThrowingWeaponSkill();
    ThrowingWeaponSkill(const ThrowingWeaponSkill&) = delete;
    ThrowingWeaponSkill& operator=(const ThrowingWeaponSkill&) = delete;

    void Update(float dt);
    void SetRemainingCooldown(float s) { _cooldownManager->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const {
        cooldown = _cooldownManager->Cooldown();
        remaining = _cooldownManager->CurrentCooldown();
    }

    CooldownManager& GetCooldownManager() { return *_cooldownManager; }
    const std::string& SkillName() const { return _skillName; }
    const std::shared_ptr<IHitListener>& HitListener() const { return _hitListener; }

private:
    void SpawnNewProjectile();

    std::unique_ptr<ISpawnGenerator> _spawnGen;
    std::unique_ptr<CooldownManager> _cooldownManager;
    std::shared_ptr<IHitListener> _hitListener;
    int _projectileTemplate;
    MovementBuilder _movementBuilder;
    World* _world;
    ICharacter* _character;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    std::string _skillName;
};

}  // namespace vesk
