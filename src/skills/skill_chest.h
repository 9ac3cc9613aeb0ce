#pragma once
// The skill chest's rules: a chest only upgrades skills the hero owns, never offers a new one, and
// never plans an upgrade past a skill's MaxLevel, even when it draws the same skill several times.
// A chest draws three rewards (the main one, then two bonus ones), each against those drawn before.
//
// A chest screen calls DrawChest when it opens (or GetRandomPlayerHasSkill once per reward, with
// the rewards so far), ApplySkill on the main reward for "get one" or on all three in order for
// "get all", and GetRandomSkillPlayerSkillInfos for the icons of its spin.
#include <vector>

#include "skills/skill_infos.h"

namespace vesk {

class PlayerScript;
class Random;

class SkillChest {
public:
    static constexpr int RewardCount = 3;

    /// One reward given the rewards already drawn for this chest: a random owned passive and a
    /// random owned active that still have room for one more level after the drawn ones; with
    /// both, a fair coin keeps one. Coins when neither has room.
    static SkillInfos GetRandomPlayerHasSkill(const PlayerScript& player,
                                              const std::vector<SkillInfos>& drawn, Random& random);
    /// The chest's three rewards in draw order into `out` (emptied first): the main one, then the
    /// two bonus ones.
    static void DrawChest(const PlayerScript& player, Random& random, std::vector<SkillInfos>& out);
    /// Raises the reward's skill one level, or pays `coinReward` coins for a coin reward.
    static void ApplySkill(PlayerScript& player, const SkillInfos& reward, int coinReward);
    /// A random owned definition for the spinning icon: an active one when the hero owns actives and
    /// either no passive or a fair coin says so, otherwise a passive one. Empty when it owns none.
    static SkillInfos GetRandomSkillPlayerSkillInfos(const PlayerScript& player, Random& random);
};

}  // namespace vesk
