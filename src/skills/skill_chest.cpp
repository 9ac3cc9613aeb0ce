/*
 * Draws chest rewards from the hero's owned skills and applies them. A reward holds an active
 * definition, a passive one, or neither, which means coins. Drawing changes only the reward list;
 * levels rise in ApplySkill, so the draws count earlier rewards themselves to stay within the
 * level limit.
 */
#include "skills/skill_chest.h"

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "platform/base/random.h"

namespace vesk {
namespace {

// `info` must not be null, or each reward without an active skill would match; hasRoom checks that
// first.
int CountDrawn(const std::vector<SkillInfos>& drawn, const SkillInfo* info) {
    int n = 0;
    for (const SkillInfos& r : drawn) n += r.active == info ? 1 : 0;
    return n;
}

int CountDrawn(const std::vector<SkillInfos>& drawn, const PassiveSkillInfo* info) {
    int n = 0;
    for (const SkillInfos& r : drawn) n += r.passive == info ? 1 : 0;
    return n;
}

/// A random owned definition with room for one more level after those already drawn, or null.
template <class Info, class Mapping>
Info* PickWithRoom(const Mapping& owned, const std::vector<SkillInfos>& drawn, Random& random) {
    // Counted, then walked again to the drawn one: no candidate list, so a chest allocates nothing.
    const auto hasRoom = [&drawn](const Info* info, const auto* skill) {
        // At level 3 of 5 with the skill drawn once, 1 + 3 < 5 allows another; drawn twice, 2 + 3
        // does not.
        return info && skill && CountDrawn(drawn, info) + skill->Level() < info->MaxLevel();
    };
    int count = 0;
    for (const auto& [info, skill] : owned) count += hasRoom(info, skill) ? 1 : 0;
    if (count == 0) return nullptr;
    int pick = random.Range(0, count);
    // The countdown moves only on entries with room, because && stops before `pick--` for the
    // others. Both walks must use the same test and order.
    for (const auto& [info, skill] : owned)
        if (hasRoom(info, skill) && pick-- == 0) return info;
    return nullptr;
}

}  // namespace

// May return a reference to `defaultImage` itself, so a temporary passed in must outlive the use
// of the result.
const std::string& SkillInfos::GetSprite(const std::string& defaultImage) const {
    if (active && !active->UIIcon.empty()) return active->UIIcon;
    if (passive && !passive->UIIcon.empty()) return passive->UIIcon;
    return defaultImage;
}

SkillInfos SkillChest::GetRandomPlayerHasSkill(const PlayerScript& player,
                                               const std::vector<SkillInfos>& drawn, Random& random) {
    // Both kinds are picked before the coin is tossed; another order would change the outcome of a
    // given random sequence.
    PassiveSkillInfo* passive =
        PickWithRoom<PassiveSkillInfo>(player.PassiveSkillInfoMapping(), drawn, random);
    SkillInfo* active = PickWithRoom<SkillInfo>(player.ActiveSkillInfoMapping(), drawn, random);
    SkillInfos reward;
    if (passive && active) {
        if (random.Value() > 0.5f)
            reward.passive = passive;
        else
            reward.active = active;
    } else {
        // At most one is set here; with both null the reward stays empty and pays coins.
        reward.passive = passive;
        reward.active = active;
    }
    return reward;
}

void SkillChest::DrawChest(const PlayerScript& player, Random& random, std::vector<SkillInfos>& out) {
    out.clear();
    out.reserve(RewardCount);
    // `out` is also the list of earlier draws, so it has to be emptied before the loop. Each draw
    // finishes before its result is appended.
    for (int i = 0; i < RewardCount; ++i) out.push_back(GetRandomPlayerHasSkill(player, out, random));
}

void SkillChest::ApplySkill(PlayerScript& player, const SkillInfos& reward, int coinReward) {
    if (reward.active)
        player.AddOrUpgradeSkill(*reward.active);
    else if (reward.passive)
        player.AddOrUpgradeSkill(*reward.passive);
    else
        player.OnCoinCollected(coinReward);
}

// Levels are not looked at, so the icon may show a skill already at its maximum.
SkillInfos SkillChest::GetRandomSkillPlayerSkillInfos(const PlayerScript& player, Random& random) {
    const auto& actives = player.ActiveSkillInfoMapping();
    const auto& passives = player.PassiveSkillInfoMapping();
    SkillInfos pick;
    // The coin is tossed only when the hero owns both kinds.
    if (!actives.empty() && (passives.empty() || random.Value() > 0.5f))
        pick.active =
            actives[static_cast<std::size_t>(random.Range(0, static_cast<int>(actives.size())))].first;
    else if (!passives.empty())
        pick.passive =
            passives[static_cast<std::size_t>(random.Range(0, static_cast<int>(passives.size())))].first;
    return pick;
}

}  // namespace vesk
