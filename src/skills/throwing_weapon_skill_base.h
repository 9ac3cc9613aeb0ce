#pragma once
// The shell shared by the skills that fire through a ThrowingWeaponSkill (fireball, knife throw,
// magic wand): it owns the weapon, forwards the frame and the cooldown to it, and asks the concrete
// skill for the flight of each shot.
#include <memory>

#include <glm/vec3.hpp>

#include "gameplay/active_skill_base.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class ThrowingWeaponSkillBase : public ActiveSkillBase {
public:
    void Update(float dt) override { _weapon->Update(dt); }
    void SetRemainingCooldown(float s) override { _weapon->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _weapon->GetCooldownInfo(cooldown, remaining);
    }

    /// The flight of one shot from the spawn position and direction.
    virtual IMovementComponent* BuildMovementComponent(const glm::vec3& spawnPos,
                                                       const glm::vec3& spawnDir) = 0;
    ThrowingWeaponSkill& Weapon() { return *_weapon; }

protected:
    /// Bursts `phaseDifference` seconds apart from points up to `sideSpread` / 2 to either side of
    /// the owner's facing. An unknown template fails with IndexOutOfRangeError.
    ThrowingWeaponSkillBase(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                            int level, EventHandler* eventHandler, int projectileTemplate,
                            float phaseDifference, float sideSpread);

    void _OnRemovedFromCharacter() override {}

private:
    std::unique_ptr<ThrowingWeaponSkill> _weapon;
};

}  // namespace vesk
