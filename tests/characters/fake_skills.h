/*
 * Test doubles whose state can be read directly instead of through game effects. A definition
 * builds a skill, hands ownership to the caller in a unique_ptr and keeps a raw pointer to it, so
 * a test can look into a skill that a character owns. Such a pointer holds only while the owner
 * keeps the skill. What must stay readable afterwards lives outside the skill: the removal flag in
 * the definition, the use log in a vector the test supplies.
 */
#pragma once
// Skill definitions for the hero and boss tests: an active skill that records its calls, and a
// telegraphed skill with a range and a cooldown that logs its uses.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/i_telegraphed_skill.h"
#include "gameplay/skill_info.h"

namespace vesk::test {

class RecordingSkill final : public IActiveSkill {
public:
    void OnRemovedFromCharacter() override {
        onPlayer = false;
        if (removed) *removed = true;
    }
    // Sums the frame times only; the remaining cooldown does not run down, so a test reads back
    // exactly what was last set.
    void Update(float dt) override { updated += dt; }
    bool IsOnPlayer() const override { return onPlayer; }
    void SetRemainingCooldown(float s) override { remaining = s; }
    void GetCooldownInfo(float& cooldown, float& rem) const override {
        cooldown = 1;
        rem = remaining;
    }
    void SetLevel(int l, const ActiveSkillStats& s) override {
        level = l;
        damage = s[ActiveSkillStatType::Damage];
    }
    int Level() const override { return level; }

    bool onPlayer = true;
    bool* removed = nullptr;  ///< outlives the skill, which its owner deletes on removal
    float updated = 0;
    // Stays -1 until SetRemainingCooldown is first called.
    float remaining = -1;
    // Stays 0 until the first SetLevel, since Create hands over the level but no stats.
    float damage = 0;
    int level = 0;
};

/// Damage 10 x (level + 1); `levels` levels.
class RecordingSkillInfo final : public SkillInfo {
    VESK_COMPONENT(RecordingSkillInfo)
public:
    int levels = 3;
    RecordingSkill* last = nullptr;
    bool removed = false;
    std::unique_ptr<IActiveSkill> Create(int level, World*, ICharacter*, EventHandler*) override {
        auto s = std::make_unique<RecordingSkill>();
        s->level = level;
        s->removed = &removed;
        last = s.get();
        return s;
    }
    int MaxLevel() const override { return levels - 1; }
    ActiveSkillStats CreateStatForLevel(int level) const override {
        ActiveSkillStats s;
        // The list holds zeros only, so the damage comes from the second term: level 2 gives 10 x
        // 3 = 30.
        s[ActiveSkillStatType::Damage] =
            LevelValue(std::vector<float>(levels, 0.0f), level) + 10.0f * (level + 1);
        return s;
    }
};

class FakeTelegraphedSkill final : public ITelegraphedSkill {
public:
    FakeTelegraphedSkill(std::string name, float minRange, float maxRange, float cooldown,
                         std::vector<std::string>* uses)
        : _name(std::move(name)), _min(minRange), _max(maxRange), _cooldown(cooldown), _uses(uses) {}
    void Update(ICharacter&, float dt) override {
        // Not clamped at zero: an unused skill goes negative as frames pass.
        _remaining -= dt;
        advanced += dt;
    }
    std::pair<float, float> GetSkillRange() const override { return {_min, _max}; }
    float RemainingCooldown() const override { return _remaining; }
    float Cooldown() const override { return _cooldown; }
    // Does not refuse during the cooldown; checking range and cooldown is left to the caller. The
    // log pointer must be set by the time this runs.
    bool Use(ICharacter&) override {
        _remaining = _cooldown;
        _uses->push_back(_name);
        return true;
    }
    float advanced = 0;

private:
    std::string _name;
    float _min, _max, _cooldown;
    float _remaining = 0;
    std::vector<std::string>* _uses;
};

class FakeTelegraphInfo final : public TelegraphedSkillInfo {
    VESK_COMPONENT(FakeTelegraphInfo)
public:
    std::string name;
    float minRange = 0, maxRange = 100, cooldown = 0;
    std::vector<std::string>* uses = nullptr;
    std::vector<FakeTelegraphedSkill*> made;
    std::unique_ptr<ITelegraphedSkill> CreateSkill(World*, ICharacter*, EventHandler*) override {
        auto s = std::make_unique<FakeTelegraphedSkill>(name, minRange, maxRange, cooldown, uses);
        made.push_back(s.get());
        return s;
    }
};

}  // namespace vesk::test
