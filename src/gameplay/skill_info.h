#pragma once
// The designer-configured definition of one active skill kind: it builds the skill's stats for a
// level from its per-level tables and creates the skill at that level. Header-only, so that the
// hero (characters) can own and upgrade skills through it without linking the skills.
// Levels are 0-based: a skill is created at level 0 and can be raised to MaxLevel().
#include <memory>
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/i_active_skill.h"
#include "platform/base/errors.h"

namespace vesk {

class World;
class ICharacter;
class EventHandler;

class SkillInfo : public VeskComponent {
public:
    /// Icon shown in menus (an image asset name).
    std::string UIIcon;
    std::string Name;
    std::string Description;

    /// A new skill at `level`, with the stats of CreateStatForLevel(level).
    virtual std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                                 EventHandler* eventHandler) = 0;
    /// The length of the definition's reference table minus 1.
    virtual int MaxLevel() const = 0;
    /// The listed stats from element `level` of each table, all others 0. A level beyond a table
    /// fails with IndexOutOfRangeError.
    virtual ActiveSkillStats CreateStatForLevel(int level) const = 0;

protected:
    SkillInfo() = default;
    SkillInfo(const SkillInfo&) = default;

    template <class T>
    static float LevelValue(const std::vector<T>& table, int level) {
        if (level < 0 || level >= static_cast<int>(table.size()))
            throw IndexOutOfRangeError("skill level " + std::to_string(level) + " beyond its table");
        return static_cast<float>(table[static_cast<std::size_t>(level)]);
    }
    template <class T>
    static int LastLevel(const std::vector<T>& table) {
        return static_cast<int>(table.size()) - 1;
    }
};

}  // namespace vesk
