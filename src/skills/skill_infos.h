#pragma once
// One skill chest reward: the next level of an owned active or passive skill, or coins when it
// names neither.
#include <string>

namespace vesk {

class SkillInfo;
class PassiveSkillInfo;
class Entity;

struct SkillInfos {
    SkillInfo* active = nullptr;
    PassiveSkillInfo* passive = nullptr;
    /// The interface image showing the reward (where its coin burst starts); set by the screen.
    Entity* imageObject = nullptr;

    bool IsCoins() const { return !active && !passive; }
    /// The active definition's icon, else the passive's, else `defaultImage` (the coin sprite).
    const std::string& GetSprite(const std::string& defaultImage) const;
};

}  // namespace vesk
