/*
 * Brings in enemies around the boss after a warning. Use checks the cooldown and the crowd, then
 * starts the timer; _Update waits it out, hides the warning and creates the enemies through the
 * world, handing each the hero and the event handler.
 */
#include "skills/boss_summon.h"

#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/base/random.h"
#include "run/world.h"
#include "skills/telegraph_indicator.h"

namespace vesk {

BossSummon::BossSummon(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats,
                       float telegraphTime, std::vector<int> enemyTemplates, int maxSpawnCount,
                       std::pair<float, float> range, int circularTelegraphTemplate,
                       EventHandler* eventHandler)
    : TelegraphedSkillBase(world, boss, std::move(stats), telegraphTime, circularTelegraphTemplate,
                           eventHandler),
      _enemyTemplates(std::move(enemyTemplates)),
      _maxSpawnCount(maxSpawnCount),
      _range(range) {
    if (Entity* warning = MakeBossWarning((*_activeSkillStats)[ActiveSkillStatType::Radius]))
        _telegraphEntity = warning->GetComponent<TelegraphIndicator>();
}

bool BossSummon::Use(ICharacter& target) {
    if (RemainingCooldown() > 0) return false;
    ResetCooldown();
    // Counts only the enemies already there, not those about to come: with a limit of 20 and 20
    // present, a summons of 5 still goes ahead.
    if (_world && _world->Enemies().Count() > _maxSpawnCount) return false;
    if (_telegraphEntity) _telegraphEntity->Show(_telegraphTime);
    _skillTriggered = true;
    _target = &target;
    _timerToEffect = _telegraphTime;
    return true;
}

void BossSummon::_Update(float dt) {
    _timerToEffect -= dt;
    if (_timerToEffect > 0 || !_skillTriggered) return;
    if (_telegraphEntity) _telegraphEntity->Hide();
    _skillTriggered = false;
    if (!_world || _enemyTemplates.empty()) return;
    const int n = static_cast<int>((*_activeSkillStats)[ActiveSkillStatType::SpawnCount]);
    const float radius = (*_activeSkillStats)[ActiveSkillStatType::Radius];
    // Null when the target is not a PlayerScript, and passed on to the enemies as such.
    PlayerScript* hero = dynamic_cast<PlayerScript*>(_target);
    Random& random = Random::Engine();
    for (int i = 0; i < n; ++i) {
        // Each draw is independent, so kinds can repeat. Range's upper bound has to be exclusive,
        // as size() is no valid index.
        const int kind = _enemyTemplates[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(_enemyTemplates.size())))];
        // A negative template uses up its turn, so fewer than n enemies may appear.
        if (kind < 0) continue;
        const glm::vec2 p = random.InsideUnitCircle() * radius;
        EnemyScript* enemy = _world->CreateEnemy(
            kind, _attachedCharacter->Position() + glm::vec3(p.x, 0, p.y), glm::quat(1, 0, 0, 0));
        enemy->Init(hero, _eventHandler);
    }
}

}  // namespace vesk
