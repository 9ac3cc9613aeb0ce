#pragma once
// Fireballs: bursts of blasts, 0.1 s apart, each aimed anew at a random enemy within range of the
// hero (world +z when there is none).
#include <memory>

#include "skills/active_skill_base.h"
#include "skills/throwing_weapon_skill.h"

namespace vesk {

class FireballSkill final : public ActiveSkillBase {
public:
    static constexpr float kPhaseDifference = 0.1f;

    FireballSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                  EventHandler* eventHandler, int projectileTemplate, float range);

    void Update(float dt) override { _skill->Update(dt); }
    void SetRemainingCooldown(float s) override { _skill->SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        _skill->GetCooldownInfo(cooldown, remaining);
    }

    /// The flight of one shot; the spawn direction is not used.
    IMovementComponent* BuildMovement(const glm::vec3& spawnPos, const glm::vec3& spawnDir);
    ThrowingWeaponSkill& Weapon() { return *_skill; }

protected:
    void _OnRemovedFromCharacter() override {}

private:
    std::unique_ptr<ThrowingWeaponSkill> _skill;
    int _projectileTemplate;
    float _range;
};

}  // namespace vesk
