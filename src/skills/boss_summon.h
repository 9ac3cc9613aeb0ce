#pragma once
// A boss's summons: a warning circle rides under the boss for TelegraphTime, then SpawnCount
// enemies of its kinds appear within the circle. It refuses (but still spends its cooldown) while
// the world holds more than MaxSpawnCount enemies.
#include <memory>
#include <utility>
#include <vector>

#include "skills/telegraphed_skill_base.h"

namespace vesk {

class TelegraphIndicator;

class BossSummon final : public TelegraphedSkillBase {
public:
    BossSummon(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats, float telegraphTime,
               std::vector<int> enemyTemplates, int maxSpawnCount, std::pair<float, float> range,
               int circularTelegraphTemplate, EventHandler* eventHandler);

    bool Use(ICharacter& target) override;
    std::pair<float, float> GetSkillRange() const override { return _range; }
    TelegraphIndicator* Warning() const { return _telegraphEntity; }
    bool Triggered() const { return _skillTriggered; }

protected:
    void _Update(float dt) override;

private:
    ICharacter* _target = nullptr;
    TelegraphIndicator* _telegraphEntity = nullptr;
    float _timerToEffect = 0;
    bool _skillTriggered = false;
    std::vector<int> _enemyTemplates;
    int _maxSpawnCount;
    std::pair<float, float> _range;
};

}  // namespace vesk
