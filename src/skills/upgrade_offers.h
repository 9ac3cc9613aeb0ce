#pragma once
// The level-up offers: which offers are possible for the hero now, how a screen's buttons draw
// from them (uniformly, without replacement; the coin offer when none is possible), and what
// taking one does. Pure rules over the hero's held skills; the screens show the results.
//
// A screen asks for its offers with DrawOffers, shows offer i on button i (hiding buttons past the
// end; a coin offer has IsMoneyOffer()), and on a click calls ApplyOffer, its close callbacks and
// then queues SkillSelectedEvent(&offer), or TakeOffer for both steps. The offer must live until
// that event is delivered in the frame's late step.
#include <vector>

#include "skills/money_skill.h"
#include "skills/offer_candidate.h"
#include "skills/upgrade_skill_data.h"

namespace vesk {

class Random;
class EventHandler;
class SkillRepository;

/// What a screen keeps between the times it draws offers, so that drawing allocates nothing once
/// the buffers have grown to the screen's size.
struct OfferDraw {
    std::vector<OfferCandidate> Possible;
    std::vector<OfferCandidate> Drawn;
    /// The first Count entries are the offers drawn last; entries past them are kept for reuse.
    std::vector<UpgradeSkillData> Offers;
    std::size_t Count = 0;
};

/// The level-up skill offer. It lives beside the permanent upgrades' rules (`UpgradeManager`, in
/// the progression layer below) rather than in the same class, because the offers need the hero and
/// its skills, which sit above the saved record.
class UpgradeOffers {
public:
    /// Every offer possible now, actives first. With `skillPool` (the starting choice) its
    /// definitions are the active candidates and no passive is offered; without it, every
    /// definition of `repository` (null: none). A skill at its MaxLevel is never offered; a skill
    /// the hero lacks only while it has a free slot of that kind. Candidates are walked from the
    /// last to the first and a dropped one is swap-removed, so the order of what is left follows
    /// from that walk.
    static std::vector<UpgradeSkillData> GetUpgradeSkills(PlayerScript& player,
                                                          const SkillRepository* repository,
                                                          const std::vector<SkillInfo*>* skillPool = nullptr);

    /// GetUpgradeSkills without the texts, into `out` (emptied first; allocates nothing while
    /// its capacity suffices).
    static void GetCandidates(const PlayerScript& player, const SkillRepository* repository,
                              const std::vector<SkillInfo*>* skillPool, std::vector<OfferCandidate>& out);
    /// Moves min(buttonCount, possible) candidates, each picked uniformly among those left, from
    /// `possible` into `drawn` (emptied first), in button order.
    static void DrawCandidates(std::vector<OfferCandidate>& possible, int buttonCount, Random& random,
                               std::vector<OfferCandidate>& drawn);
    /// Writes the offer of `candidate` into `offer` (reusing its texts' storage); the stat lines
    /// only `withListing`.
    static void FillOffer(UpgradeSkillData& offer, PlayerScript& player, const OfferCandidate& candidate,
                          bool withListing);

    /// The offers of a screen with `buttonCount` buttons: min(buttonCount, possible) offers drawn
    /// uniformly from GetUpgradeSkills without replacement, each Description replaced by its stat
    /// lines when it has any. When none is possible (or there are no buttons) one coin offer
    /// paying `coinReward` is the only entry.
    static std::vector<UpgradeSkillData> DrawOffers(PlayerScript& player, const SkillRepository* repository,
                                                    const std::vector<SkillInfo*>* skillPool, int buttonCount,
                                                    const MoneySkill& money, int coinReward, Random& random);

    /// DrawOffers into `buffers` (same draws, same offers), with each stat line formatted on two
    /// lines (`twoLineStats`, as DrawOffers does) or on one.
    static void DrawOffers(PlayerScript& player, const SkillRepository* repository,
                           const std::vector<SkillInfo*>* skillPool, int buttonCount, const MoneySkill& money,
                           int coinReward, Random& random, bool twoLineStats, OfferDraw& buffers);

    /// The coin offer: the asset's title and sprite, Level and MaxLevel -1, paying `coinReward`.
    static UpgradeSkillData MoneyOffer(PlayerScript* player, const MoneySkill& money, int coinReward);
    /// MoneyOffer written into `offer`, reusing its texts' storage.
    static void FillMoneyOffer(UpgradeSkillData& offer, PlayerScript* player, const MoneySkill& money,
                               int coinReward);

    /// `to` := `from`, reusing the texts' and the stat lines' storage of `to` (a screen that keeps
    /// the offer shown or taken copies one at every level-up).
    static void CopyOffer(UpgradeSkillData& to, const UpgradeSkillData& from);

    /// The stat lines joined with "\n", each formatted for an offer button; `fallback` when there
    /// is no line.
    static std::string ListingText(const UpgradeSkillData& offer, const std::string& fallback);
    /// Replaces the offer's Description with its stat lines (joined with "\n", each on two lines
    /// when `twoLine`) when it has any, reusing the text's storage.
    static void ReplaceDescriptionWithListing(UpgradeSkillData& offer, bool twoLine);

    /// Gives the hero what the offer holds: its active and passive definitions through
    /// AddOrUpgradeSkill, or the coin offer's coins. False when the hero refused the skill (no
    /// free slot) or the offer has no hero.
    static bool ApplyOffer(const UpgradeSkillData& offer);
    /// ApplyOffer, then queues a SkillSelectedEvent carrying `offer` (when `events` is set).
    static bool TakeOffer(const UpgradeSkillData& offer, EventHandler* events);
};

}  // namespace vesk
