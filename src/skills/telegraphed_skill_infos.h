#pragma once
// Definitions of the bosses' telegraphed skills: three ground strikes (meteors, lightning, blade
// rain), the nova and the summons. Each builds a fresh stats object from its own fields.
#include <memory>
#include <vector>

#include "gameplay/active_skill_stats.h"
#include "gameplay/i_telegraphed_skill.h"

namespace vesk {

/// The fields the three ground strikes share.
class GroundStrikeInfo : public TelegraphedSkillInfo {
public:
    float Radius = 3;
    float Cooldown = 6;
    int Count = 1;
    float Damage = 10;
    /// Seconds between the warnings of one use (0: all at once).
    float TimeOffset = 0;
    float FallRange = 0;
    float MinRange = 0;
    float MaxRange = 30;
    float RadialAngleInDegrees = 0;
    int CircularTelegraphTemplate = -1;

protected:
    GroundStrikeInfo() = default;
    GroundStrikeInfo(const GroundStrikeInfo&) = default;
    /// Cooldown, Damage, Radius and SpawnCount.
    std::shared_ptr<ActiveSkillStats> BaseStats() const;
};

class TelegraphedMeteorSkillInfo : public GroundStrikeInfo {
    VESK_COMPONENT(TelegraphedMeteorSkillInfo)
public:
    int MeteorTemplate = -1;
    float AreaDps = 0;
    /// How long the burning zone lasts.
    static constexpr float kZoneDuration = 5;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                   EventHandler* eventHandler) override;
};

class TelegraphedLightningSkillInfo : public GroundStrikeInfo {
    VESK_COMPONENT(TelegraphedLightningSkillInfo)
public:
    int LightningStrikeTemplate = -1;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                   EventHandler* eventHandler) override;
};

class TelegraphedBladeRainSkillInfo : public GroundStrikeInfo {
    VESK_COMPONENT(TelegraphedBladeRainSkillInfo)
public:
    int BladeRainTemplate = -1;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                   EventHandler* eventHandler) override;
};

class BossNovaInfo : public TelegraphedSkillInfo {
    VESK_COMPONENT(BossNovaInfo)
public:
    int NovaParticleTemplate = -1;
    int CircularTelegraphTemplate = -1;
    float Radius = 8;
    float Damage = 20;
    float Cooldown = 8;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                   EventHandler* eventHandler) override;
};

class BossSummonInfo : public TelegraphedSkillInfo {
    VESK_COMPONENT(BossSummonInfo)
public:
    std::vector<int> EnemyTemplates;
    int CircularTelegraphTemplate = -1;
    float Radius = 6;
    float Count = 5;
    float Cooldown = 12;
    int MaxSpawnCount = 300;
    float MinRange = 0;
    float MaxRange = 40;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World* world, ICharacter* boss,
                                                   EventHandler* eventHandler) override;
};

}  // namespace vesk
