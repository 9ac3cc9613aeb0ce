/*
 * Works out which skills the hero can be offered and writes each one up for display. Definitions
 * are gathered as pairs of pointer and level, first the actives and then the passives. Filter
 * strikes out what the hero can't take and sets the level of the rest, and the survivors become
 * UpgradeSkillData with names, texts and stat lines. The hero's skills are only read, so asking
 * for offers changes nothing.
 */
#include "ui/offer.h"

#include <algorithm>

#include "characters/i_passive_skill.h"
#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "skills/skill_comparison.h"
#include "skills/skill_repository.h"

namespace vesk {

namespace {
// Finds the skill by the address of its definition, not by name. An entry whose skill is null
// counts as not owned. The separate flag tells a missing skill from one held at level 0.
template <class Info, class Mapping>
int OwnedLevel(const Mapping& owned, const Info* info, bool& has) {
    for (const auto& [i, skill] : owned)
        if (i == info && skill) {
            has = true;
            return skill->Level();
        }
    has = false;
    return -1;
}

/// Walks the candidates from the last to the first, dropping the impossible ones (swap-remove),
/// and leaves each survivor at the level it would have when taken.
template <class Info, class Mapping>
void Filter(std::vector<std::pair<Info*, int>>& c, const Mapping& owned, int maxOwned) {
    // Going backwards makes the swap-remove sound: the entry moved into the gap has already been
    // looked at. Dropping B from A B C D leaves A D C, and the walk goes on with A.
    for (int i = static_cast<int>(c.size()) - 1; i >= 0; --i) {
        auto& [info, level] = c[static_cast<std::size_t>(i)];
        bool has = false;
        const int ownedLevel = info ? OwnedLevel(owned, info, has) : -1;
        bool drop = !info;
        // The slot limit applies only to skills the hero lacks, which keep the level 0 they came
        // in with. An owned skill needs no new slot: held at 2 with a MaxLevel of 5 it is offered
        // at 3, and held at 5 it is dropped.
        if (!drop && !has)
            drop = static_cast<int>(owned.size()) >= maxOwned;
        else if (!drop && ownedLevel >= info->MaxLevel())
            drop = true;
        else if (!drop)
            level = std::min(ownedLevel + 1, info->MaxLevel());
        if (drop) {
            c[static_cast<std::size_t>(i)] = c.back();
            c.pop_back();
        }
    }
}
}  // namespace

std::vector<UpgradeSkillData> GetUpgradeSkills(PlayerScript& player, const SkillRepository* repository,
                                               const std::vector<SkillInfo*>* skillPool) {
    std::vector<std::pair<SkillInfo*, int>> actives;
    // A pool takes precedence over the repository; with neither, no actives are gathered.
    const std::vector<SkillInfo*>* source =
        skillPool ? skillPool : (repository ? &repository->SkillInfos : nullptr);
    if (source)
        for (SkillInfo* s : *source) actives.emplace_back(s, 0);
    Filter(actives, player.ActiveSkillInfoMapping(), player.MaxActiveSkillCount);

    std::vector<std::pair<PassiveSkillInfo*, int>> passives;
    // A pool also rules out passives, leaving the list empty for Filter.
    if (!skillPool && repository)
        for (PassiveSkillInfo* p : repository->PassiveSkillInfos) passives.emplace_back(p, 0);
    Filter(passives, player.PassiveSkillInfoMapping(), player.MaxPassiveSkillCount);

    std::vector<UpgradeSkillData> out;
    out.reserve(actives.size() + passives.size());
    // Filter has removed null definitions, so info can be used unchecked here and in the passive
    // loop.
    for (const auto& [info, level] : actives) {
        UpgradeSkillData d;
        d.Player = &player;
        d.Level = level;
        d.MaxLevel = info->MaxLevel();
        d.SkillName = info->Name;
        d.Description = info->Description;
        d.UIIcon = info->UIIcon;
        d.ActiveSkillInfo = info;
        // A new active has no earlier level to compare with and keeps UpgradeListing unset. An
        // offer at level 3 compares the stats of level 2 with those of level 3.
        if (level > 0) {
            const ActiveSkillStats from = info->CreateStatForLevel(level - 1);
            d.UpgradeListing = SkillComparison::CreateComparisonList(&from, info->CreateStatForLevel(level));
        }
        out.push_back(std::move(d));
    }
    for (const auto& [info, level] : passives) {
        UpgradeSkillData d;
        d.Player = &player;
        d.Level = level;
        d.MaxLevel = info->MaxLevel();
        d.SkillName = info->Name;
        d.Description = info->Description;
        d.UIIcon = info->UIIcon;
        d.PassiveSkillInfo = info;
        // Indexed directly by level without a bounds check, so it needs a value for each level
        // that can be offered, up to and including MaxLevel.
        const auto& v = info->ValuePerLevel;
        const std::size_t l = static_cast<std::size_t>(level);
        // Passives always get exactly one line. At level 0 it is the plain v[0], and only higher
        // levels read v[l - 1], so the unsigned index can't wrap below zero.
        d.UpgradeListing = std::vector<SkillInfoData>{
            level > 0 ? SkillComparison::GetStatDiffString(info->StatType, v[l - 1], v[l], info->DisplayType)
                      : SkillComparison::GetStatString(info->StatType, v[l], info->DisplayType)};
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace vesk
