#pragma once
// A boss's nova: a warning circle of the nova's radius rides under the boss for TelegraphTime,
// then the nova goes off around the boss and hurts the hero if it is still inside.
#include <memory>
#include <utility>

#include "skills/telegraphed_skill_base.h"

namespace vesk {

class HitApplier;
class TelegraphIndicator;

class BossNova final : public TelegraphedSkillBase {
public:
    BossNova(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats, float telegraphTime,
             int novaParticleTemplate, int circularTelegraphTemplate, EventHandler* eventHandler);

    bool Use(ICharacter& target) override;
    /// From the boss out to the nova's radius.
    std::pair<float, float> GetSkillRange() const override;
    TelegraphIndicator* Warning() const { return _telegraphEntity; }
    bool Triggered() const { return _skillTriggered; }

protected:
    void _Update(float dt) override;

private:
    ICharacter* _target = nullptr;
    int _novaParticleTemplate;
    std::shared_ptr<HitApplier> _hitApplier;
    TelegraphIndicator* _telegraphEntity = nullptr;
    float _timerToEffect = 0;
    bool _skillTriggered = false;
};

}  // namespace vesk
