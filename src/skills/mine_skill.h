#pragma once
// Mine: every cooldown a charge is dropped at the hero's feet. It lies still; its template decides
// what sets it off (a touch, the end of its lifetime), and it blasts every enemy within its radius,
// knocking them back.
#include <memory>

#include "gameplay/active_skill_base.h"
#include "skills/i_movement_component.h"

namespace vesk {

class HitApplier;

class MineSkill final : public ActiveSkillBase {
public:
    /// `mineTemplate` is a projectile template id.
    MineSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
              EventHandler* eventHandler, int mineTemplate);

    void Update(float dt) override;
    void SetRemainingCooldown(float s) override;
    void GetCooldownInfo(float& cooldown, float& remaining) const override;

    float Cooldown() const;

protected:
    void _OnRemovedFromCharacter() override {}

private:
    void DropMine();

    int _mineTemplate;
    float _remainingCooldown;
    std::shared_ptr<HitApplier> _hitApplier;
    MovementReservation _movementRoom;
};

}  // namespace vesk
