#pragma once
// The common part of the bosses' telegraphed skills: a cooldown on the base stats (a boss's skills
// are not scaled by its stats) and an estimate of the target's velocity, from which ground strikes
// aim where the hero will be when the blow lands.
#include <memory>

#include <glm/vec3.hpp>

#include "gameplay/active_skill_stats.h"
#include "gameplay/i_telegraphed_skill.h"

namespace vesk {

class World;
class ICharacter;
class EventHandler;
class Entity;

class TelegraphedSkillBase : public ITelegraphedSkill {
public:
    float Cooldown() const override { return (*_activeSkillStats)[ActiveSkillStatType::Cooldown]; }
    float RemainingCooldown() const override;
    /// Advances the cooldown and the skill, then updates the target's estimated velocity.
    void Update(ICharacter& target, float dt) override;
    const glm::vec3& TargetPerceivedVelocity() const { return _targetPerceivedVelocity; }
    float TelegraphTime() const { return _telegraphTime; }
    const ActiveSkillStats& Stats() const { return *_activeSkillStats; }

protected:
    TelegraphedSkillBase(World* world, ICharacter* boss, std::shared_ptr<ActiveSkillStats> stats,
                         float telegraphTime, int circularTelegraphTemplate, EventHandler* eventHandler);
    void ResetCooldown() { _timer = Cooldown(); }
    virtual void _Update(float dt) = 0;

    /// A hidden warning of radius `radius` riding under the boss (the nova's and the summon's).
    Entity* MakeBossWarning(float radius) const;

    ICharacter* _attachedCharacter;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    int _circularTelegraphTemplate;
    EventHandler* _eventHandler;
    glm::vec3 _targetPerceivedVelocity{0.0f};
    glm::vec3 _targetLastPos{0.0f};
    bool _hasTargetLastPos = false;
    float _timer;
    World* _world;
    float _telegraphTime;
};

/// Scales `e` so that it shows at world size `size` under its parent's scale.
void SetWorldScale(Entity& e, float size);

}  // namespace vesk
