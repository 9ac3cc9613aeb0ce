/*
 * Turns a strike point into a spawned entity, with one builder for each kind of strike. Each
 * override instantiates its template through EntityFactory, then calls Init with the shooter and
 * the values the strike needs. The return value is the id that a later callback refers to, or -1
 * where there is none.
 */
#include "skills/meteor_builders.h"

#include "characters/hit_applier.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "run/entity_factory.h"
#include "skills/blade_rain.h"
#include "skills/lightning_strike.h"
#include "skills/meteor.h"

namespace vesk {

namespace {
const glm::quat kNoRotation(1, 0, 0, 0);
}

int MeteorBuilder::CreateMeteor(World* world, ICharacter* character,
                                const std::shared_ptr<ActiveSkillStats>& stats,
                                const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                                Callback destroyedCallback) {
    // The offset moves only the start, so the meteor comes in at a slant while still aiming at
    // target. The circle's y goes to world z because the ground is the xz plane. With a fall range
    // of 10, a circle point (0.5, -0.5) and target (20, 0, 30), it starts at (25, 60, 25).
    const glm::vec2 offset = Random::Engine().InsideUnitCircle() * _fallRange;
    const glm::vec3 start(target.x + offset.x, kStartHeight, target.z + offset.y);
    Meteor* meteor = EntityFactory::Instance().Instantiate<Meteor>(_meteorTemplate, start, kNoRotation);
    const CharacterStats& owner = character->Stats();
    meteor->Init(world, character, target, kSpeed, stats->GetModifiedStat(ActiveSkillStatType::Radius, owner),
                 stats->GetModifiedStat(ActiveSkillStatType::Duration, owner), hitApplier);
    // A callback with an empty Invoke is not registered, so a caller that does not follow the
    // impact can pass a default one.
    if (destroyedCallback.Invoke) meteor->OnHit().RegisterTo(destroyedCallback);
    // Read after Init, since the id of this throw does not exist before it.
    return meteor->Id;
}

// The callback stays unnamed because it is never called: a caller that gets -1 must not wait for
// one.
int LightningStrikeBuilder::CreateMeteor(World* world, ICharacter* character,
                                         const std::shared_ptr<ActiveSkillStats>& stats,
                                         const std::shared_ptr<HitApplier>& hitApplier,
                                         const glm::vec3& target, Callback) {
    LightningStrike* strike =
        EntityFactory::Instance().Instantiate<LightningStrike>(_strikeTemplate, target, kNoRotation);
    strike->Init(world, character, *stats, *hitApplier);
    return -1;
}

int BladeRainBuilder::CreateMeteor(World* world, ICharacter* character,
                                   const std::shared_ptr<ActiveSkillStats>& stats,
                                   const std::shared_ptr<HitApplier>& hitApplier, const glm::vec3& target,
                                   Callback destroyedCallback) {
    BladeRain* rain =
        EntityFactory::Instance().Instantiate<BladeRain>(_bladeRainTemplate, target, kNoRotation);
    // The callback goes in through Init here, without the test for an empty one that MeteorBuilder
    // makes.
    rain->Init(world, character, hitApplier, target,
               stats->GetModifiedStat(ActiveSkillStatType::Radius, character->Stats()), destroyedCallback);
    return rain->Id;
}

}  // namespace vesk
