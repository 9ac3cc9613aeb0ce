/*
 * Turns each boss skill definition into a running skill: CreateSkill packs the numbers into an
 * ActiveSkillStats and hands it, with the telegraph settings, to the skill's constructor. The
 * three ground strikes all become a BossMeteor and differ in the builder they supply, while the
 * nova and the summons have skill types of their own. The caller owns the returned skill. Stats
 * are filled in at creation, so a later edit to a definition's numbers does not reach stats
 * already made.
 */
#include "skills/telegraphed_skill_infos.h"

#include "skills/boss_meteor.h"
#include "skills/boss_nova.h"
#include "skills/boss_summon.h"
#include "skills/meteor_builders.h"

namespace vesk {

// Must return a new object on each call: the meteor adds entries of its own to the result, and a
// shared object would carry them into the other strikes. Count is cast because the entry is stored
// as a float, so 1 becomes 1.0.
std::shared_ptr<ActiveSkillStats> GroundStrikeInfo::BaseStats() const {
    auto s = std::make_shared<ActiveSkillStats>();
    (*s)[ActiveSkillStatType::Cooldown] = Cooldown;
    (*s)[ActiveSkillStatType::Damage] = Damage;
    (*s)[ActiveSkillStatType::Radius] = Radius;
    (*s)[ActiveSkillStatType::SpawnCount] = static_cast<float>(Count);
    return s;
}

std::unique_ptr<ITelegraphedSkill> TelegraphedMeteorSkillInfo::CreateSkill(World* world, ICharacter* boss,
                                                                           EventHandler* eventHandler) {
    // Held in a local so that the two zone entries can be added before the pointer moves into the
    // skill; after that move s is null.
    std::shared_ptr<ActiveSkillStats> s = BaseStats();
    (*s)[ActiveSkillStatType::AreaDps] = AreaDps;
    (*s)[ActiveSkillStatType::Duration] = kZoneDuration;
    // FallRange is passed twice, to the builder and to the skill, so that both work from one
    // value.
    return std::make_unique<BossMeteor>(world, boss, std::move(s), TelegraphTime, TimeOffset,
                                        std::make_unique<MeteorBuilder>(MeteorTemplate, FallRange), FallRange,
                                        std::make_pair(MinRange, MaxRange), RadialAngleInDegrees,
                                        CircularTelegraphTemplate, eventHandler);
}

std::unique_ptr<ITelegraphedSkill> TelegraphedLightningSkillInfo::CreateSkill(World* world, ICharacter* boss,
                                                                              EventHandler* eventHandler) {
    // Lightning adds no zone entries, so the base stats go straight in. Its builder takes the
    // template alone, and FallRange reaches just the skill.
    return std::make_unique<BossMeteor>(world, boss, BaseStats(), TelegraphTime, TimeOffset,
                                        std::make_unique<LightningStrikeBuilder>(LightningStrikeTemplate),
                                        FallRange, std::make_pair(MinRange, MaxRange), RadialAngleInDegrees,
                                        CircularTelegraphTemplate, eventHandler);
}

std::unique_ptr<ITelegraphedSkill> TelegraphedBladeRainSkillInfo::CreateSkill(World* world, ICharacter* boss,
                                                                              EventHandler* eventHandler) {
    return std::make_unique<BossMeteor>(world, boss, BaseStats(), TelegraphTime, TimeOffset,
                                        std::make_unique<BladeRainBuilder>(BladeRainTemplate), FallRange,
                                        std::make_pair(MinRange, MaxRange), RadialAngleInDegrees,
                                        CircularTelegraphTemplate, eventHandler);
}

std::unique_ptr<ITelegraphedSkill> BossNovaInfo::CreateSkill(World* world, ICharacter* boss,
                                                             EventHandler* eventHandler) {
    // The nova does not derive from GroundStrikeInfo, so it fills its own stats, without a
    // SpawnCount.
    auto s = std::make_shared<ActiveSkillStats>();
    (*s)[ActiveSkillStatType::Radius] = Radius;
    (*s)[ActiveSkillStatType::Damage] = Damage;
    (*s)[ActiveSkillStatType::Cooldown] = Cooldown;
    return std::make_unique<BossNova>(world, boss, std::move(s), TelegraphTime, NovaParticleTemplate,
                                      CircularTelegraphTemplate, eventHandler);
}

std::unique_ptr<ITelegraphedSkill> BossSummonInfo::CreateSkill(World* world, ICharacter* boss,
                                                               EventHandler* eventHandler) {
    // Summons carry no Damage entry. Count is already a float here and needs no cast;
    // MaxSpawnCount travels beside the stats as a separate argument.
    auto s = std::make_shared<ActiveSkillStats>();
    (*s)[ActiveSkillStatType::Radius] = Radius;
    (*s)[ActiveSkillStatType::SpawnCount] = Count;
    (*s)[ActiveSkillStatType::Cooldown] = Cooldown;
    return std::make_unique<BossSummon>(world, boss, std::move(s), TelegraphTime, EnemyTemplates,
                                        MaxSpawnCount, std::make_pair(MinRange, MaxRange),
                                        CircularTelegraphTemplate, eventHandler);
}

}  // namespace vesk
