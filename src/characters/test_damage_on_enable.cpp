/*
 * Deals one fixed hit to the enemy found through the entity's parents, trying on enable and then
 * on each update until that enemy has its health component.
 */
#include "characters/test_damage_on_enable.h"

#include "characters/enemy_script.h"
#include "platform/scene/entity.h"

namespace vesk {

void TestDamageOnEnable::OnEnable() {
    if (_applied) return;
    _pending = true;
    TryApply();
}

void TestDamageOnEnable::OnUpdate() {
    if (_pending) TryApply();
}

void TestDamageOnEnable::TryApply() {
    EnemyScript* enemy = GetEntity().GetComponentInParent<EnemyScript>();
    if (!enemy || !enemy->HpComponent()) return;  // nothing to hurt (yet)
    // Both flags change before the damage call, so re-enabling during it cannot hit twice.
    _pending = false;
    _applied = true;
    enemy->ApplyDamage(kDamage);
}

}  // namespace vesk
