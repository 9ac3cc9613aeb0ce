/*
 * Works out which skills a hero can gain or raise, draws some at random and applies the chosen
 * one. GetUpgradeSkills filters the candidates against owned levels and slot limits and turns the
 * rest into complete offers; DrawOffers picks among those without repeats and falls back to coins
 * when it has drawn nothing. Levels count from 0, and a skill offer holds the level the hero will
 * have after taking it.
 */
#include "skills/upgrade_manager.h"

#include <utility>

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "platform/base/random.h"
#include "run/event_handler.h"
#include "run/game_events.h"
#include "skills/skill_comparison.h"
#include "skills/skill_repository.h"

namespace vesk {
namespace {

template <class Info>
struct Candidate {
    Info* info;
    // Starts at 0, the right level for a skill not owned yet; Filter raises it for an owned one.
    int level;
};

/// The owned level of `info` in a hero's mapping, or -1.
template <class Mapping, class Info>
int OwnedLevel(const Mapping& mapping, const Info* info) {
    // Definitions are matched by address. A matching entry with a null skill gives -1, the same
    // answer as no entry.
    for (const auto& [definition, skill] : mapping)
        if (definition == info) return skill ? skill->Level() : -1;
    return -1;
}

/// Keeps the candidates that can still be offered, each at the level it would have when taken.
template <class Info, class Mapping>
void Filter(std::vector<Candidate<Info>>& candidates, const Mapping& owned, int maxCount) {
    // Full slots shut out new skills only; owned ones can still rise. With a MaxLevel of 4, a
    // skill owned at 2 is offered at 3, one owned at 4 is dropped, and a new one stays at 0 if a
    // slot is free.
    const bool slotsFull = static_cast<int>(owned.size()) >= maxCount;
    // Going backwards makes removal by overwriting possible: the last element moved into the gap
    // has already been checked, or is the dropped one itself. The order may change: dropping A
    // from A, B, C leaves C, B.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        Candidate<Info>& c = candidates[static_cast<std::size_t>(i)];
        const int level = c.info ? OwnedLevel(owned, c.info) : -1;
        // A definition with empty tables has no level to offer.
        const bool drop =
            !c.info || c.info->MaxLevel() < 0 || (level < 0 ? slotsFull : level >= c.info->MaxLevel());
        if (drop) {
            c = candidates.back();
            candidates.pop_back();
        } else if (level >= 0) {
            c.level = std::min(level + 1, c.info->MaxLevel());
        }
    }
}

float PassiveValue(const PassiveSkillInfo& info, int level) {
    return info.ValuePerLevel.at(static_cast<std::size_t>(level));
}

}  // namespace

std::vector<UpgradeSkillData> UpgradeManager::GetUpgradeSkills(PlayerScript& player,
                                                               const SkillRepository* repository,
                                                               const std::vector<SkillInfo*>* skillPool) {
    std::vector<Candidate<SkillInfo>> actives;
    // A given pool takes precedence over the repository. With neither, there are no active
    // candidates.
    const std::vector<SkillInfo*>* activePool = skillPool    ? skillPool
                                                : repository ? &repository->SkillInfos
                                                             : nullptr;
    if (activePool)
        for (SkillInfo* info : *activePool) actives.push_back({info, 0});
    // Also removes null definitions, so the loops below can use info without a check.
    Filter(actives, player.ActiveSkillInfoMapping(), player.MaxActiveSkillCount);

    std::vector<Candidate<PassiveSkillInfo>> passives;
    // A given pool rules out passives, even when a repository is passed too.
    if (!skillPool && repository)
        for (PassiveSkillInfo* info : repository->PassiveSkillInfos) passives.push_back({info, 0});
    Filter(passives, player.PassiveSkillInfoMapping(), player.MaxPassiveSkillCount);

    std::vector<UpgradeSkillData> offers;
    offers.reserve(actives.size() + passives.size());
    for (const auto& [info, level] : actives) {
        UpgradeSkillData& o = offers.emplace_back();
        o.Player = &player;
        o.Level = level;
        o.MaxLevel = info->MaxLevel();
        o.SkillName = info->Name;
        o.Description = info->Description;
        o.UIIcon = info->UIIcon;
        o.ActiveSkillInfo = info;
        // A new active skill gets no listing, so ListingText later falls back to its description.
        // An offer of level 3 compares the stats of levels 2 and 3.
        if (level > 0) {
            const ActiveSkillStats from = info->CreateStatForLevel(level - 1);
            o.UpgradeListing = SkillComparison::CreateComparisonList(&from, info->CreateStatForLevel(level));
        }
    }
    for (const auto& [info, level] : passives) {
        UpgradeSkillData& o = offers.emplace_back();
        o.Player = &player;
        o.Level = level;
        o.MaxLevel = info->MaxLevel();
        o.SkillName = info->Name;
        o.Description = info->Description;
        o.UIIcon = info->UIIcon;
        o.PassiveSkillInfo = info;
        // Unlike an active skill, a passive has one line even when new: the plain value at level
        // 0, or the change from the level before.
        o.UpgradeListing.emplace();
        o.UpgradeListing->push_back(
            level > 0
                ? SkillComparison::GetStatDiffString(info->StatType, PassiveValue(*info, level - 1),
                                                     PassiveValue(*info, level), info->DisplayType)
                : SkillComparison::GetStatString(info->StatType, PassiveValue(*info, 0), info->DisplayType));
    }
    return offers;
}

std::string UpgradeManager::ListingText(const UpgradeSkillData& offer, const std::string& fallback) {
    // An upgrade whose tables change nothing has no line; it keeps its description rather than
    // showing an empty button.
    if (!offer.UpgradeListing || offer.UpgradeListing->empty()) return fallback;
    std::string text;
    for (const SkillInfoData& line : *offer.UpgradeListing) {
        // The separator is added only after some text exists, so the result has no leading
        // newline.
        if (!text.empty()) text += "\n";
        text += line.GetFormatedString(true);
    }
    return text;
}

std::vector<UpgradeSkillData> UpgradeManager::DrawOffers(PlayerScript& player,
                                                         const SkillRepository* repository,
                                                         const std::vector<SkillInfo*>* skillPool,
                                                         int buttonCount, const MoneySkill& money,
                                                         int coinReward, Random& random) {
    std::vector<UpgradeSkillData> possible = GetUpgradeSkills(player, repository, skillPool);
    std::vector<UpgradeSkillData> drawn;
    // Ends early when the offers run out, so fewer than buttonCount may be drawn.
    for (int button = 0; button < buttonCount && !possible.empty(); ++button) {
        const int pick = random.Range(0, static_cast<int>(possible.size()));
        // The reference into drawn holds until the next emplace_back, which comes only in the next
        // pass.
        UpgradeSkillData& o = drawn.emplace_back(std::move(possible[static_cast<std::size_t>(pick)]));
        // Fills the gap from the end: picking index 1 of A, B, C, D takes B and leaves A, D, C.
        // When the pick is the last element there is no gap, and the test avoids moving it onto
        // itself.
        if (pick + 1 != static_cast<int>(possible.size()))
            possible[static_cast<std::size_t>(pick)] = std::move(possible.back());
        possible.pop_back();
        o.Description = ListingText(o, o.Description);
    }
    // Also reached when buttonCount is zero or less, so the result holds at least one offer.
    if (drawn.empty()) drawn.push_back(MoneyOffer(&player, money, coinReward));
    return drawn;
}

UpgradeSkillData UpgradeManager::MoneyOffer(PlayerScript* player, const MoneySkill& money, int coinReward) {
    UpgradeSkillData o;
    o.Player = player;
    o.SkillName = money.title;
    o.Level = -1;
    o.MaxLevel = -1;
    o.Description = MoneySkill::GetDescription(coinReward);
    o.UIIcon = money.sprite;
    o.Reward = coinReward;
    return o;
}

bool UpgradeManager::ApplyOffer(const UpgradeSkillData& offer) {
    if (!offer.Player) return false;
    if (offer.IsMoneyOffer()) {
        offer.Player->OnCoinCollected(offer.Reward);
        return true;
    }
    bool taken = true;
    // The call stands before && so that it runs whatever taken holds; a failure on the active
    // skill does not stop the passive one below.
    if (offer.ActiveSkillInfo) taken = offer.Player->AddOrUpgradeSkill(*offer.ActiveSkillInfo) && taken;
    if (offer.PassiveSkillInfo) taken = offer.Player->AddOrUpgradeSkill(*offer.PassiveSkillInfo) && taken;
    return taken;
}

bool UpgradeManager::TakeOffer(const UpgradeSkillData& offer, EventHandler* events) {
    // Applied before the event is added, so the hero already has the skill by then. The event is
    // added even when the offer was refused, and it is given the offer's address.
    const bool taken = ApplyOffer(offer);
    if (events) events->AddEvent(SkillSelectedEvent(&offer));
    return taken;
}

}  // namespace vesk
