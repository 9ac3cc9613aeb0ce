#pragma once
// The common base of the skills written directly on the framework. Header-only, so that a skill
// defined below the skill folder (the characters' periodic heal) needs no link to the skill library.
#include <memory>
#include <utility>

#include "gameplay/i_active_skill.h"

namespace vesk {

class World;
class ICharacter;
class EventHandler;

class ActiveSkillBase : public IActiveSkill {
public:
    ActiveSkillBase(World* world, ICharacter* attachedCharacter, std::shared_ptr<ActiveSkillStats> stats,
                    int level, EventHandler* eventHandler)
        : _world(world),
          _character(attachedCharacter),
          _stats(stats ? std::move(stats) : std::make_shared<ActiveSkillStats>()),
          _eventHandler(eventHandler),
          _level(level) {}
    ActiveSkillBase(const ActiveSkillBase&) = delete;
    ActiveSkillBase& operator=(const ActiveSkillBase&) = delete;

    /// Releases the skill's scene objects, then detaches it from its owner.
    void OnRemovedFromCharacter() final {
        _OnRemovedFromCharacter();
        _isOnPlayer = false;
        _character = nullptr;
    }
    void SetLevel(int level, const ActiveSkillStats& newStats) override {
        _level = level;
        _stats->CopyFrom(newStats);
    }
    bool IsOnPlayer() const final { return _isOnPlayer; }
    int Level() const final { return _level; }

    World* GetWorld() const { return _world; }
    /// The owner; null after removal.
    ICharacter* Character() const { return _character; }
    ActiveSkillStats& Stats() const { return *_stats; }
    const std::shared_ptr<ActiveSkillStats>& SharedStats() const { return _stats; }
    EventHandler* GetEventHandler() const { return _eventHandler; }

protected:
    /// What the concrete skill releases when it is taken off its owner.
    virtual void _OnRemovedFromCharacter() = 0;

private:
    World* _world;
    ICharacter* _character;
    std::shared_ptr<ActiveSkillStats> _stats;
    EventHandler* _eventHandler;
    bool _isOnPlayer = true;
    int _level;
};

}  // namespace vesk
