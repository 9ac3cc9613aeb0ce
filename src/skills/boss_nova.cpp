/*
 * Delays one area hit behind a warning that is made once and reused. Use shows it and starts
 * _timerToEffect; when the time is up, _Update hides it, plays the effect and tests the target's
 * distance. _skillTriggered links the two and limits each use to one blow.
 */
#include "skills/boss_nova.h"

#include <glm/geometric.hpp>

#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "skills/effect_scaling.h"
#include "skills/telegraph_indicator.h"

namespace vesk {

BossNova::BossNova(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats,
                   float telegraphTime, int novaParticleTemplate, int circularTelegraphTemplate,
                   EventHandler* eventHandler)
    : TelegraphedSkillBase(world, boss, std::move(stats), telegraphTime, circularTelegraphTemplate,
                           eventHandler),
      _novaParticleTemplate(novaParticleTemplate),
      _hitApplier(std::make_shared<HitApplier>(boss, _activeSkillStats, eventHandler, "BossNova")) {
    // Without a warning entity _telegraphEntity stays null, and the skill runs on with nothing
    // shown.
    if (Entity* warning = MakeBossWarning((*_activeSkillStats)[ActiveSkillStatType::Radius]))
        _telegraphEntity = warning->GetComponent<TelegraphIndicator>();
}

std::pair<float, float> BossNova::GetSkillRange() const {
    return {0.0f, (*_activeSkillStats)[ActiveSkillStatType::Radius]};
}

bool BossNova::Use(ICharacter& target) {
    if (RemainingCooldown() > 0) return false;
    ResetCooldown();
    if (_telegraphEntity) _telegraphEntity->Show(_telegraphTime);
    _skillTriggered = true;
    _target = &target;
    _timerToEffect = _telegraphTime;
    return true;
}

void BossNova::_Update(float dt) {
    _timerToEffect -= dt;
    // The timer goes on falling while the skill is idle, so the flag must be checked too. With 1 s
    // left and 0.5 s frames the blow comes on the second frame, at exactly 0.
    if (_timerToEffect > 0 || !_skillTriggered) return;
    if (_telegraphEntity) _telegraphEntity->Hide();
    _skillTriggered = false;
    const float radius = (*_activeSkillStats)[ActiveSkillStatType::Radius];
    Entity& boss = _attachedCharacter->GetEntity();
    if (_novaParticleTemplate >= 0) {
        Entity& effect = EntityFactory::Instance().Instantiate(
            _novaParticleTemplate, _attachedCharacter->Position() + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0),
            true);
        // Left unparented: under the boss's own scale it would read larger than the blow.
        EffectScaling::Init(effect);
        EffectScaling::SetScale(effect, radius);
    }
    // Measured from where both stand now, not at Use, so the hero can walk out in time; a distance
    // equal to radius still hits.
    if (_target && _target->IsAlive() &&
        glm::length(_target->Position() - _attachedCharacter->Position()) <= radius)
        _hitApplier->OnHit(boss, *_target);
}

}  // namespace vesk
