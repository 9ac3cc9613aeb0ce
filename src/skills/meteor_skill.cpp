/*
 * Polls the cooldown kept by StrikeSkillBase and, when a shot is due, picks a random target on
 * screen and has a MeteorBuilder throw at it.
 */
#include "skills/meteor_skill.h"

#include "core/geom_utils.h"
#include "gameplay/i_character.h"
#include "run/world.h"
#include "skills/meteor_builders.h"

namespace vesk {

MeteorSkill::MeteorSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                         int level, EventHandler* eventHandler, int meteorTemplate, float fallRange)
    : StrikeSkillBase(world, character, std::move(stats), level, eventHandler, 0.0f, "MeteorSkill"),
      _meteor(meteorTemplate),
      _fallRange(fallRange) {}

void MeteorSkill::Update(float dt) {
    // Check comes first in the test, so dt is counted even while there is no character.
    if (Cooldowns().Check(dt) <= 0 || !Character()) return;
    const Quad& q = GetWorld()->VisibleRegion();
    const glm::vec3 target = GeomUtils::RandomPointOnQuad(q.V0, q.V1, q.V2, q.V3);
    // The builder holds just a template id and a range, so a temporary one will do for each throw.
    MeteorBuilder(_meteor, _fallRange)
        .CreateMeteor(GetWorld(), Character(), SharedStats(), GetHitApplier(), target,
                      IMeteorBuilder::Callback{});
}

}  // namespace vesk
