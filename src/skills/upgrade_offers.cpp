/*
 * Builds upgrade offers on storage that can be kept between draws. Small OfferCandidate entries
 * are gathered, filtered and drawn first, and full offers are then written only for those drawn,
 * with their stat lines turned into the description. OfferDraw holds the buffers for these steps,
 * and each offer keeps the storage of its dropped stat lines in SpareListing. Since an offer may
 * still hold an earlier draw's data, the fill routines must set or clear what a new offer does not
 * use.
 */
#include "skills/upgrade_offers.h"

#include <algorithm>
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

/// The owned level of `info` in a hero's mapping, or -1.
template <class Mapping, class Info>
int OwnedLevel(const Mapping& mapping, const Info* info) {
    // A definition mapped to a null skill reads as -1 and is then treated as not owned.
    for (const auto& [definition, skill] : mapping)
        if (definition == info) return skill ? skill->Level() : -1;
    return -1;
}

/// Keeps the candidates from `first` to the end of `candidates` that can still be offered, each at
/// the level it would have when taken. They are walked from the last, and a dropped one is
/// replaced by the last.
template <class Mapping, class Get>
void Filter(std::vector<OfferCandidate>& candidates, std::size_t first, const Mapping& owned, int maxCount,
            Get definition) {
    // Blocks new skills alone; one already owned needs no further slot and may still be upgraded.
    const bool slotsFull = static_cast<int>(owned.size()) >= maxCount;
    // The test comes before the decrement, so the unsigned index does not wrap when first is 0.
    // With first at 2 and five candidates, the visits are 4, 3, 2.
    for (std::size_t i = candidates.size(); i-- > first;) {
        OfferCandidate& c = candidates[i];
        const auto* info = definition(c);
        const int level = info ? OwnedLevel(owned, info) : -1;
        // A definition with empty tables has no level to offer.
        const bool drop =
            !info || info->MaxLevel() < 0 || (level < 0 ? slotsFull : level >= info->MaxLevel());
        if (drop) {
            // The last element has already passed the checks or is the dropped one, so nothing
            // goes unchecked.
            c = candidates.back();
            candidates.pop_back();
        } else if (level >= 0) {
            // An owned skill below its top level is offered one higher: 2 becomes 3 when MaxLevel
            // is 4.
            c.Level = std::min(level + 1, info->MaxLevel());
        }
    }
}

float PassiveValue(const PassiveSkillInfo& info, int level) {
    return info.ValuePerLevel.at(static_cast<std::size_t>(level));
}

/// The offer's stat lines, present from now on, on the storage kept from before.
std::vector<SkillInfoData>& TakeListing(UpgradeSkillData& o) {
    // Moving the spare vector in brings back its lines as well as its capacity. The result can
    // therefore hold old lines, and whoever calls this must set both its size and its contents.
    if (!o.UpgradeListing) o.UpgradeListing.emplace(std::move(o.SpareListing));
    return *o.UpgradeListing;
}

/// No stat lines; their storage is kept for the next time.
void DropListing(UpgradeSkillData& o) {
    // Leaves SpareListing alone when there is no listing, since storage saved earlier may be in
    // it.
    if (!o.UpgradeListing) return;
    o.SpareListing = std::move(*o.UpgradeListing);
    o.UpgradeListing.reset();
}

}  // namespace

void UpgradeOffers::GetCandidates(const PlayerScript& player, const SkillRepository* repository,
                                   const std::vector<SkillInfo*>* skillPool,
                                   std::vector<OfferCandidate>& out) {
    // The list is rebuilt from nothing, so the caller can pass the same vector for each draw.
    out.clear();
    const std::vector<SkillInfo*>* activePool = skillPool    ? skillPool
                                                : repository ? &repository->SkillInfos
                                                             : nullptr;
    if (activePool)
        for (SkillInfo* info : *activePool) out.push_back({info, nullptr, 0});
    Filter(out, 0, player.ActiveSkillInfoMapping(), player.MaxActiveSkillCount,
           [](const OfferCandidate& c) { return c.Active; });
    if (skillPool || !repository) return;  // the starting choice offers no passive
    // Marks where the passives begin. With three actives left, the second Filter works from index
    // 3 on; starting at 0 it would read the actives' null Passive pointers and drop them all.
    const std::size_t first = out.size();
    for (PassiveSkillInfo* info : repository->PassiveSkillInfos) out.push_back({nullptr, info, 0});
    Filter(out, first, player.PassiveSkillInfoMapping(), player.MaxPassiveSkillCount,
           [](const OfferCandidate& c) { return c.Passive; });
}

// Expects exactly one definition in the candidate: Active is tested first, and Passive is
// dereferenced without a check when Active is null. Filter has removed the entries that have
// neither.
void UpgradeOffers::FillOffer(UpgradeSkillData& o, PlayerScript& player, const OfferCandidate& c,
                               bool withListing) {
    o.Player = &player;
    o.Level = c.Level;
    o.ActiveSkillInfo = c.Active;
    o.PassiveSkillInfo = c.Passive;
    // The button and the reward are cleared because a reused offer may still carry them from its
    // last use.
    o.UpgradeButtonEntity = nullptr;
    o.Reward = 0;
    if (c.Active) {
        const SkillInfo& info = *c.Active;
        o.MaxLevel = info.MaxLevel();
        // assign copies into the string already there, which can reuse its memory from an earlier
        // offer.
        o.SkillName.assign(info.Name);
        o.Description.assign(info.Description);
        o.UIIcon.assign(info.UIIcon);
        // A new active skill has nothing to compare with, so it gets no lines and keeps its
        // description. From level 1 up, the level before is compared with the offered one.
        if (withListing && c.Level > 0) {
            const ActiveSkillStats from = info.CreateStatForLevel(c.Level - 1);
            SkillComparison::FillComparisonList(&from, info.CreateStatForLevel(c.Level), TakeListing(o));
        } else {
            DropListing(o);
        }
        return;
    }
    const PassiveSkillInfo& info = *c.Passive;
    o.MaxLevel = info.MaxLevel();
    o.SkillName.assign(info.Name);
    o.Description.assign(info.Description);
    o.UIIcon.assign(info.UIIcon);
    if (!withListing) {
        DropListing(o);
        return;
    }
    std::vector<SkillInfoData>& lines = TakeListing(o);
    // The recovered storage may hold several lines or none, while a passive needs exactly one. The
    // line that stays is overwritten below.
    lines.resize(1);
    if (c.Level > 0)
        SkillComparison::FillStatDiffString(lines.front(), info.StatType, PassiveValue(info, c.Level - 1),
                                            PassiveValue(info, c.Level), info.DisplayType);
    else
        SkillComparison::FillStatString(lines.front(), info.StatType, PassiveValue(info, 0),
                                        info.DisplayType);
}

std::vector<UpgradeSkillData> UpgradeOffers::GetUpgradeSkills(PlayerScript& player,
                                                               const SkillRepository* repository,
                                                               const std::vector<SkillInfo*>* skillPool) {
    std::vector<OfferCandidate> candidates;
    GetCandidates(player, repository, skillPool, candidates);
    // Here every candidate becomes an offer, with its listing filled and its description left as
    // it was.
    std::vector<UpgradeSkillData> offers(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) FillOffer(offers[i], player, candidates[i], true);
    return offers;
}

// Uses up possible as it draws, so no candidate is drawn twice. drawn is shorter than buttonCount
// when too few remain, and empty when there are none.
void UpgradeOffers::DrawCandidates(std::vector<OfferCandidate>& possible, int buttonCount, Random& random,
                                    std::vector<OfferCandidate>& drawn) {
    drawn.clear();
    for (int button = 0; button < buttonCount && !possible.empty(); ++button) {
        // The upper bound has to be exclusive, because the result is used directly as an index.
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(possible.size())));
        drawn.push_back(possible[pick]);
        // Overwrites the picked slot only after it was copied to drawn. Picking index 1 of A, B,
        // C, D leaves A, D, C.
        possible[pick] = possible.back();
        possible.pop_back();
    }
}

std::string UpgradeOffers::ListingText(const UpgradeSkillData& offer, const std::string& fallback) {
    // An upgrade whose tables change nothing has no line; it keeps its description rather than
    // showing an empty button.
    if (!offer.UpgradeListing || offer.UpgradeListing->empty()) return fallback;
    std::string text;
    for (const SkillInfoData& line : *offer.UpgradeListing) {
        // Testing the text so far keeps a newline from leading the result.
        if (!text.empty()) text += "\n";
        text += line.GetFormatedString(true);
    }
    return text;
}

// Copies the visible contents but not SpareListing, which is the target's own reserve of storage.
void UpgradeOffers::CopyOffer(UpgradeSkillData& to, const UpgradeSkillData& from) {
    if (&to == &from) return;
    to.Player = from.Player;
    to.UIIcon.assign(from.UIIcon);
    to.SkillName.assign(from.SkillName);
    to.Level = from.Level;
    to.MaxLevel = from.MaxLevel;
    to.Description.assign(from.Description);
    if (from.UpgradeListing)
        TakeListing(to) = *from.UpgradeListing;  // element-wise, over the strings already there
    else
        DropListing(to);
    to.ActiveSkillInfo = from.ActiveSkillInfo;
    to.PassiveSkillInfo = from.PassiveSkillInfo;
    to.UpgradeButtonEntity = from.UpgradeButtonEntity;
    to.Reward = from.Reward;
}

void UpgradeOffers::ReplaceDescriptionWithListing(UpgradeSkillData& offer, bool twoLine) {
    // An upgrade whose tables change nothing has no line; it keeps its description rather than
    // showing an empty button.
    if (!offer.UpgradeListing || offer.UpgradeListing->empty()) return;
    // Cleared only after the check that lines exist, since the old description is the fallback.
    // The lines are appended straight to it, without a temporary string for the whole text.
    offer.Description.clear();
    for (const SkillInfoData& line : *offer.UpgradeListing) {
        if (!offer.Description.empty()) offer.Description += '\n';
        line.AppendFormatedString(offer.Description, twoLine);
    }
}

std::vector<UpgradeSkillData> UpgradeOffers::DrawOffers(PlayerScript& player,
                                                         const SkillRepository* repository,
                                                         const std::vector<SkillInfo*>* skillPool,
                                                         int buttonCount, const MoneySkill& money,
                                                         int coinReward, Random& random) {
    // Local buffers serve this single call, so nothing is reused between calls.
    OfferDraw buffers;
    DrawOffers(player, repository, skillPool, buttonCount, money, coinReward, random, true, buffers);
    buffers.Offers.resize(buffers.Count);
    // The explicit move is needed because Offers is a member of a local, which a plain return
    // would copy.
    return std::move(buffers.Offers);
}

void UpgradeOffers::DrawOffers(PlayerScript& player, const SkillRepository* repository,
                               const std::vector<SkillInfo*>* skillPool, int buttonCount,
                               const MoneySkill& money, int coinReward, Random& random, bool twoLineStats,
                               OfferDraw& b) {
    GetCandidates(player, repository, skillPool, b.Possible);
    DrawCandidates(b.Possible, buttonCount, random, b.Drawn);
    // Count says how many offers at the front belong to this draw. Offers only grows here: after a
    // draw of four, a draw of two leaves four elements with Count at 2, and the rest are
    // leftovers. An empty draw still counts one, for the coins.
    b.Count = b.Drawn.empty() ? 1 : b.Drawn.size();
    if (b.Offers.size() < b.Count) b.Offers.resize(b.Count);
    if (b.Drawn.empty()) {
        FillMoneyOffer(b.Offers.front(), &player, money, coinReward);
        return;
    }
    for (std::size_t i = 0; i < b.Drawn.size(); ++i) {
        // Must come first, as the next step reads the listing and overwrites the description set
        // here.
        FillOffer(b.Offers[i], player, b.Drawn[i], true);
        ReplaceDescriptionWithListing(b.Offers[i], twoLineStats);
    }
}

UpgradeSkillData UpgradeOffers::MoneyOffer(PlayerScript* player, const MoneySkill& money, int coinReward) {
    UpgradeSkillData o;
    FillMoneyOffer(o, player, money, coinReward);
    return o;
}

void UpgradeOffers::FillMoneyOffer(UpgradeSkillData& o, PlayerScript* player, const MoneySkill& money,
                                    int coinReward) {
    o.Player = player;
    o.SkillName.assign(money.title);
    o.Level = -1;
    o.MaxLevel = -1;
    MoneySkill::WriteDescription(o.Description, coinReward);
    o.UIIcon.assign(money.sprite);
    // From here on, the remains of an earlier skill offer are removed: its stat lines, both
    // definitions and its button.
    DropListing(o);
    o.ActiveSkillInfo = nullptr;
    o.PassiveSkillInfo = nullptr;
    o.UpgradeButtonEntity = nullptr;
    o.Reward = coinReward;
}

bool UpgradeOffers::ApplyOffer(const UpgradeSkillData& offer) {
    if (!offer.Player) return false;
    // Coins are handled first and always count as taken; the skill pointers are not looked at for
    // them.
    if (offer.IsMoneyOffer()) {
        offer.Player->OnCoinCollected(offer.Reward);
        return true;
    }
    bool taken = true;
    // AddOrUpgradeSkill stands to the left of && so that it is not skipped. With both skills set,
    // both are tried, and the result is true only if both succeed.
    if (offer.ActiveSkillInfo) taken = offer.Player->AddOrUpgradeSkill(*offer.ActiveSkillInfo) && taken;
    if (offer.PassiveSkillInfo) taken = offer.Player->AddOrUpgradeSkill(*offer.PassiveSkillInfo) && taken;
    return taken;
}

bool UpgradeOffers::TakeOffer(const UpgradeSkillData& offer, EventHandler* events) {
    // The result is known before the event is added, but the event does not depend on it: a
    // refused offer is announced too. Without an event handler the offer is still applied.
    const bool taken = ApplyOffer(offer);
    if (events) events->AddEvent(SkillSelectedEvent(&offer));
    return taken;
}

}  // namespace vesk
