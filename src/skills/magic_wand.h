#pragma once
// The magic wand: bursts of bolts, 0.2 s apart, each at the enemy nearest to the hero at the moment
// of the shot (world +z when there is none).
#include <memory>

#include "skills/active_skill_base.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class MagicWand final : public ActiveSkillBase {
public:
    static constexpr float kPhaseDifference = 0.2f;

    MagicWand(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
              EventHandler* eventHandler, int projectileTemplate);

    void Update(float dt) override { _throwingWeaponSkill->Update(dt); }
    void SetRemainingCooldown(float s) override { _throwingWeaponSkill->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _throwingWeaponSkill->GetCooldownInfo(cooldown, remaining);
    }

    /// The flight of one shot; the spawn direction is not used.
    IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos, const glm::vec3& spawnDir);
    ThrowingWeaponSkill& Weapon() { return *_throwingWeaponSkill; }

protected:
    void _OnRemovedFromCharacter() override {}

private:
    int _magicWandProjectile;
    std::unique_ptr<ThrowingWeaponSkill> _throwingWeaponSkill;
};

}  // namespace vesk
