/*
 * Produces the list of characters an effect applies to each frame. Every generator clears and
 * refills a list it owns, so a returned reference shows new contents after the next Update. In the
 * collider-based one, expired timers add colliders first, and these are then updated in the same
 * call.
 */
#include "skills/target_generators.h"

#include "characters/enemy_script.h"
#include "run/world.h"

namespace vesk {

const PooledListBase<ICharacter*>& AllEnemies::Update(float) {
    _targets.Clear();
    for (EnemyScript* e : _world->Enemies()) _targets.Add(e);
    return _targets;
}

const PooledListBase<ICharacter*>& SelfTarget::Update(float) {
    _targets.Clear();
    _targets.Add(_character);
    return _targets;
}

ColliderBasedTargetGenerator::ColliderBasedTargetGenerator(std::unique_ptr<IColliderBuilder> colliderBuilder,
                                                           int amount, float phaseDifference, float cooldown)
    : _colliderBuilder(std::move(colliderBuilder)), _cooldown(cooldown) {
    // With cooldown 2, phaseDifference 0.5 and amount 3, the timers start at 2, 2.5 and 3.
    for (int i = 0; i < amount; ++i) _timers.push_back(cooldown + static_cast<float>(i) * phaseDifference);
    _colliders.reserve(64);
}

const PooledListBase<ICharacter*>& ColliderBasedTargetGenerator::Update(float dt) {
    _hitCharacters.Clear();
    for (float& t : _timers) {
        t -= dt;
        if (t <= 0) {
            // Overshoot is dropped, so a timer fires at most once per call even after a long
            // frame.
            t = _cooldown;
            _colliderBuilder->CreateColliders(_colliders);
        }
    }
    // Walking backwards makes the swap removal sound: the last element moved into the gap has
    // already been updated this frame.
    for (int i = static_cast<int>(_colliders.size()) - 1; i >= 0; --i) {
        const auto idx = static_cast<std::size_t>(i);
        if (_colliders[idx]->Update(dt, _hitCharacters)) {
            _colliders[idx] = std::move(_colliders.back());
            _colliders.pop_back();
        }
    }
    return _hitCharacters;
}

}  // namespace vesk
