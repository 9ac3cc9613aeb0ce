/*
 * Runs periodic immunity from two timers: a cooldown that counts down and an active time that each
 * expiry tops up. Update derives both the bubble's visibility and the hero's damage flag from the
 * active time, so they change in the same frame. Removal undoes both by hand, because no further
 * Update will.
 */
#include "skills/holy_shield.h"

#include <algorithm>

#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "run/live_entity.h"

namespace vesk {

HolyShield::HolyShield(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                       int level, EventHandler* eventHandler, int shieldTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
      _shieldTemplate(shieldTemplate) {
    // Set before the template check, so a skill without a bubble still starts with one full wait.
    _cooldown = Cooldown();
    if (_shieldTemplate < 0) return;
    Entity& shield = EntityFactory::Instance().Instantiate(_shieldTemplate, glm::vec3(0.0f),
                                                           glm::quat(1, 0, 0, 0), false, true);
    shield.GetTransform().SetParent(&character->GetEntity().GetTransform(), false);
    shield.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    _shield = &shield;
}

float HolyShield::Cooldown() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Cooldown, Character()->Stats());
}

Entity* HolyShield::Shield() const {
    return LiveEntity(_shield);
}

void HolyShield::GetCooldownInfo(float& cooldown, float& remaining) const {
    cooldown = Character() ? Cooldown() : Stats()[ActiveSkillStatType::Cooldown];
    // The inner max keeps the upper bound at or above 0, which std::clamp requires.
    remaining = std::clamp(_cooldown, 0.0f, std::max(cooldown, 0.0f));
}

void HolyShield::Update(float dt) {
    _cooldown -= dt;
    _activeDuration = std::max(0.0f, _activeDuration - dt);
    if (_cooldown <= 0) {
        _activeDuration += Stats().GetModifiedStat(ActiveSkillStatType::Duration, Character()->Stats());
        // Adding keeps the overshoot: a cooldown of 5 that ends at -0.02 restarts at 4.98, so long
        // frames do not delay the rhythm.
        _cooldown += Cooldown();
    }
    const bool up = _activeDuration > 0;
    if (Entity* shield = Shield(); shield && shield->ActiveSelf() != up) shield->SetActive(up);
    // Written every frame, so a flag set elsewhere lasts only until the next Update.
    Character()->SetCanTakeDamage(!up);
}

void HolyShield::_OnRemovedFromCharacter() {
    Character()->SetCanTakeDamage(true);
    if (Entity* shield = Shield()) {
        // Detached first, so the released bubble is no longer a child of the hero.
        shield->GetTransform().SetParent(nullptr);
        EntityFactory::Instance().Release(shield);
    }
    _shield = Handle<Entity>();
    _activeDuration = 0;
}

}  // namespace vesk
