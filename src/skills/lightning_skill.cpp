/*
 * Turns the shots that the cooldown reports as due into strikes on randomly picked enemies. The
 * strike is placed on its target and deals its area damage inside the init call, so the skill
 * keeps no reference to it afterwards.
 */
#include "skills/lightning_skill.h"

#include "characters/enemy_script.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/enemies_in_sphere.h"
#include "skills/lightning_strike.h"

namespace vesk {

LightningSkill::LightningSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                               int level, EventHandler* eventHandler, int lightningStrikeTemplate,
                               float range)
    : StrikeSkillBase(world, character, std::move(stats), level, eventHandler, kPhaseDifference,
                      "LightningSkill"),
      _lightningStrike(lightningStrikeTemplate),
      _range(range) {}

void LightningSkill::Update(float dt) {
    // Checked before the character test, so the timers advance even while there is no character.
    const int n = Cooldowns().Check(dt);
    if (n <= 0 || !Character()) return;
    const glm::vec3 center = Character()->Position();
    for (int i = 0; i < n; ++i) {
        // Queried again for each shot, because an earlier strike in this loop may have changed
        // which enemies are left.
        QueryResult<EnemyScript*>& result = EnemiesInSphere(*GetWorld(), center, _range);
        QueryResult<EnemyScript*>::Use use(result);
        const PooledList<EnemyScript*>& enemies = *result.Entities();
        if (enemies.Count() == 0) continue;
        // The empty check above must come first, since the draw needs at least one valid index.
        EnemyScript* target = enemies[Random::Engine().Range(0, enemies.Count())];
        LightningStrike* strike = EntityFactory::Instance().Instantiate<LightningStrike>(
            _lightningStrike, target->Position(), glm::quat(1, 0, 0, 0));
        strike->InitAgainstEnemies(GetWorld(), Character(), Stats(), *GetHitApplier());
    }
}

}  // namespace vesk
