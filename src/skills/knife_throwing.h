#pragma once
// Knife throw: bursts of knives, 0.3 s apart, along the hero's facing from points up to 1.5 units
// to either side; they fly straight, on a sine wave, or wander around the hero.
#include <memory>

#include "skills/active_skill_base.h"
#include "skills/knife_throwing_info.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class KnifeThrowing final : public ActiveSkillBase {
public:
    float PhaseDifference = 0.3f;

    KnifeThrowing(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                  EventHandler* eventHandler, int projectileTemplate, MovementType movementType);

    void Update(float dt) override { _skill->Update(dt); }
    void SetRemainingCooldown(float s) override { _skill->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _skill->GetCooldownInfo(cooldown, remaining);
    }

    /// A movement type outside the enum fails with ArgumentOutOfRangeError("movementType").
    IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3& spawnDir);
    ThrowingWeaponSkill& Weapon() { return *_skill; }

protected:
    void _OnRemovedFromCharacter() override {}

private:
    int _projectile;
    MovementType _movementType;
    std::unique_ptr<ThrowingWeaponSkill> _skill;
};

}  // namespace vesk
