/*
 * Counts a cooldown down and turns each expiry into a list of per-shot delays, which Check ages
 * and empties as the shots fall due.
 */
#include "skills/cooldown_manager.h"

#include <algorithm>

#include "gameplay/i_character.h"

namespace vesk {

CooldownManager::CooldownManager(std::shared_ptr<ActiveSkillStats> stats, ICharacter* character,
                                 float phaseDifference)
    : _phaseDifference(phaseDifference), _activeSkillStats(std::move(stats)), _character(character) {
    _timer = Cooldown();
}

float CooldownManager::Cooldown() const {
    return _activeSkillStats->GetModifiedStat(ActiveSkillStatType::Cooldown, _character->Stats());
}

float CooldownManager::CurrentCooldown() const {
    // The inner max keeps the bounds in order, since clamp is undefined when the upper one is
    // below the lower.
    return std::clamp(_timer, 0.0f, std::max(0.0f, Cooldown()));
}

int CooldownManager::Check(float dt) {
    _timer -= dt;
    if (_timer <= 0) {
        _inTriggerPhase = true;
        _timer = Cooldown();
        const int n =
            _activeSkillStats->GetModifiedCount(ActiveSkillStatType::SpawnCount, _character->Stats());
        // With a spacing of 0.2, three shots get delays 0, 0.2 and 0.4; the loop below ages them
        // in this same call.
        for (int i = 0; i < n; ++i) _cooldowns.Add(static_cast<float>(i) * _phaseDifference);
    }
    if (!_inTriggerPhase) return 0;

    int shots = 0;
    // Runs backwards because a due entry is replaced by the last one, which by then has been aged
    // and tested already.
    for (int i = _cooldowns.Count() - 1; i >= 0; --i) {
        _cooldowns[i] -= dt;
        if (_cooldowns[i] <= 0) {
            ++shots;
            _cooldowns.MoveLastToIndexAndPopBack(i);
        }
    }
    if (_cooldowns.Count() == 0) _inTriggerPhase = false;
    return shots;
}

}  // namespace vesk
