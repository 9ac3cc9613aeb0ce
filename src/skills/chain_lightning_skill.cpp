/*
 * Turns the shots that the burst cooldown reports each frame into sparks from the entity factory,
 * starting at the hero's position and sharing the skill's stats and hit applier.
 */
#include "skills/chain_lightning_skill.h"

#include "gameplay/i_character.h"
#include "run/entity_factory.h"
#include "skills/chain_lightning.h"

namespace vesk {

ChainLightningSkill::ChainLightningSkill(World* world, ICharacter* character,
                                         std::shared_ptr<ActiveSkillStats> stats, int level,
                                         EventHandler* eventHandler, int chainLightningTemplate, float range)
    : StrikeSkillBase(world, character, std::move(stats), level, eventHandler, kPhaseDifference,
                      "ChainLightningSkill"),
      _chainLightningTemplate(chainLightningTemplate),
      _range(range) {}

void ChainLightningSkill::Update(float dt) {
    const int n = Cooldowns().Check(dt);
    if (!Character()) return;
    // One long frame can make several shots due; their sparks then start together from the same
    // point.
    for (int i = 0; i < n; ++i) {
        ChainLightning* chain = EntityFactory::Instance().Instantiate<ChainLightning>(
            _chainLightningTemplate, Character()->Position(), glm::quat(1, 0, 0, 0));
        // Instantiate is given only the template and the pose, so the spark gets its stats and hit
        // listener here.
        chain->Init(GetWorld(), Character(), SharedStats(), GetHitApplier());
    }
}

}  // namespace vesk
