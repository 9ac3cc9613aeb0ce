/*
 * Keeps a ring entity on the hero and counts down to a tick that hits the living enemies within
 * the radius. Update first makes sure the ring exists, then moves it, then ticks if the time has
 * come. The ring is only the look: damage comes from a sphere query around the hero, so the skill
 * also works without a template.
 */
#include "skills/frost_aura_skill.h"

#include <algorithm>

#include "characters/enemy_script.h"
#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "run/live_entity.h"
#include "run/world.h"
#include "skills/effect_scaling.h"
#include "skills/enemies_in_sphere.h"

namespace vesk {

// The stats pointer is handed to the base first, so the members read it back through TickPeriod()
// and SharedStats(). The first tick comes one full period after construction.
FrostAuraSkill::FrostAuraSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                               int level, EventHandler* eventHandler, int auraTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
      _auraTemplate(auraTemplate),
      _timer(TickPeriod()),
      _hitApplier(std::make_shared<HitApplier>(character, SharedStats(), eventHandler, "FrostAuraSkill")) {
    // The ring's pool gets its entity now, so learning the skill later makes nothing.
    if (_auraTemplate >= 0) EntityFactory::Instance().Hint(_auraTemplate, 1);
}

float FrostAuraSkill::Radius() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Radius, Character()->Stats());
}

Entity* FrostAuraSkill::Aura() const {
    return LiveEntity(_auraEntity);
}

void FrostAuraSkill::SetRemainingCooldown(float s) {
    // With 0.4 s left, a request for 1 s changes nothing, while 0.1 s takes effect.
    _timer = std::min(_timer, s);
}

void FrostAuraSkill::GetCooldownInfo(float& cooldown, float& remaining) const {
    cooldown = TickPeriod();
    remaining = _timer;
}

void FrostAuraSkill::ShowAura() {
    // Runs every update, so a ring that is no longer live is replaced at the next one.
    if (_auraTemplate < 0 || Aura()) return;
    Entity& aura =
        EntityFactory::Instance().Instantiate(_auraTemplate, Character()->Position(), glm::quat(1, 0, 0, 0));
    _auraEntity = &aura;
    EffectScaling::Init(aura);
    EffectScaling::SetScale(aura, Radius());
}

void FrostAuraSkill::Update(float dt) {
    ShowAura();
    if (Entity* aura = Aura())
        aura->GetTransform().SetPosition(Character()->Position() + glm::vec3(0, kHeight, 0));
    _timer -= dt;
    if (_timer > 0) return;
    _timer = TickPeriod();  // a late frame does not shorten the next tick
    Tick();
}

void FrostAuraSkill::Tick() {
    ICharacter& hero = *Character();
    const float r = Radius();
    // The ring is resized here with the radius used for the query, so a changed radius shows at
    // the tick that first hits with it.
    if (Entity* aura = Aura()) EffectScaling::SetScale(*aura, r);
    const float duration = TickPeriod();
    QueryResult<EnemyScript*>& result = EnemiesInSphere(*GetWorld(), hero.Position(), r);
    QueryResult<EnemyScript*>::Use use(result);
    const PooledList<EnemyScript*>& enemies = *result.Entities();
    for (int i = 0; i < enemies.Count(); ++i)
        _hitApplier->OnContinousHit(hero.GetEntity(), *enemies[i], duration);
}

void FrostAuraSkill::_OnRemovedFromCharacter() {
    if (Entity* aura = Aura()) EntityFactory::Instance().Release(aura);
    // With the handle cleared Aura() gives null, and a later Update would take a new ring from the
    // factory.
    _auraEntity = Handle<Entity>();
}

}  // namespace vesk
