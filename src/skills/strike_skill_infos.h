#pragma once
// Definitions of the strike skills: lightning, chain lightning and meteor.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class LightningSkillInfo : public SkillInfo {
    VESK_COMPONENT(LightningSkillInfo)
public:
    std::vector<float> DamageForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<int> LightningCountForLevel;
    std::vector<float> HitRadiusForLevel;
    int LightningStrikeTemplate = -1;
    /// Enemies within this distance of the hero are struck.
    float Range = 30;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamageForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

class ChainLightningSkillInfo : public SkillInfo {
    VESK_COMPONENT(ChainLightningSkillInfo)
public:
    std::vector<float> DamageForLevel;
    std::vector<float> MaxJumpCountForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<float> SpeedForLevel;
    int ChainLightningTemplate = -1;
    float Range = 20;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamageForLevel); }
    /// SpawnCount is always 1.
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

class MeteorSkillInfo : public SkillInfo {
    VESK_COMPONENT(MeteorSkillInfo)
public:
    std::vector<float> BaseDamages;
    std::vector<float> BaseAreaDps;
    std::vector<float> Cooldowns;
    std::vector<float> Radius;
    std::vector<float> Duration;
    int MeteorTemplate = -1;
    /// Meteors start above a random point within this distance of where they land.
    float FallRange = 15;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(Cooldowns); }
    /// SpawnCount is always 1.
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
