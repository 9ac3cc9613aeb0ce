#include "skills/nova_skill.h"

#include "characters/enemy_script.h"
#include "characters/hit_applier.h"
#include "gameplay/i_character.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/effect_scaling.h"
#include "skills/enemies_in_sphere.h"

namespace vesk {

NovaSkill::NovaSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                     EventHandler* eventHandler, int novaParticleTemplate)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
      _novaParticleTemplate(novaParticleTemplate),
      _hitApplier(std::make_shared<HitApplier>(character, SharedStats(), eventHandler, "NovaSkill")) {
    _timer = Cooldown();
    if (_novaParticleTemplate >= 0) PrepareLooks(character->GetEntity());
}

void NovaSkill::PrepareLooks(Entity& hero) {
    // A blast's look rides on the hero as its child. The looks a run needs (one on screen at a time
    // unless the cooldown falls below the look's lifetime) are made now and put under the hero
    // before going back to their pool, so a blast in play moves no entity to a new parent.
    constexpr int kLooks = 2;
    Entity* looks[kLooks];
    for (Entity*& look : looks) {
        look = &EntityFactory::Instance().Instantiate(_novaParticleTemplate, hero.GetTransform().Position(),
                                                      glm::quat(1, 0, 0, 0), false, true);
        look->GetTransform().SetParent(&hero.GetTransform());
    }
    for (Entity* look : looks) EntityFactory::Instance().Release(look);
}

float NovaSkill::Cooldown() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Cooldown, Character()->Stats());
}

float NovaSkill::Radius() const {
    return Stats().GetModifiedStat(ActiveSkillStatType::Radius, Character()->Stats());
}

void NovaSkill::GetCooldownInfo(float& cooldown, float& remaining) const {
    cooldown = Character() ? Cooldown() : Stats()[ActiveSkillStatType::Cooldown];
    remaining = _timer;
}

void NovaSkill::Update(float dt) {
    _timer -= dt;
    if (_timer > 0) return;
    _timer += Cooldown();
    Blast();
}

void NovaSkill::Blast() {
    ICharacter& hero = *Character();
    const float r = Radius();
    const glm::vec3 center = hero.Position();
    if (_novaParticleTemplate >= 0) {
        Entity& fx = EntityFactory::Instance().Instantiate(_novaParticleTemplate, center + glm::vec3(0, 1, 0),
                                                           glm::quat(1, 0, 0, 0), true);
        // A child of the hero, so the ring travels with it while it expands.
        fx.GetTransform().SetParent(&hero.GetEntity().GetTransform());
        EffectScaling::Init(fx);
        EffectScaling::SetScale(fx, r);
    }
    QueryResult<EnemyScript*>& result = EnemiesInSphere(*GetWorld(), center, r);
    QueryResult<EnemyScript*>::Use use(result);
    const PooledList<EnemyScript*>& enemies = *result.Entities();
    for (int i = 0; i < enemies.Count(); ++i) _hitApplier->OnHit(hero.GetEntity(), *enemies[i]);
}

}  // namespace vesk
