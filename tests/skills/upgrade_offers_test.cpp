// The level-up offers over a table of held skills (what can be offered, at which level, in which
// order), the stat lines an offer shows, how a screen's buttons draw from the offers, the coin
// offer, and what taking an offer does to the hero.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/fake_skills.h"
#include "../characters/game_fixture.h"
#include "characters/passive_skill_info.h"
#include "skills/skill_repository.h"
#include "skills/upgrade_offers.h"

namespace vesk {
namespace {

/// A skill whose levels all have the same stats (a designer's unfinished table).
class FlatSkillInfo final : public SkillInfo {
    VESK_COMPONENT(FlatSkillInfo)
public:
    std::unique_ptr<IActiveSkill> Create(int level, World*, ICharacter*, EventHandler*) override {
        auto s = std::make_unique<test::RecordingSkill>();
        s->level = level;
        return s;
    }
    int MaxLevel() const override { return 2; }
    ActiveSkillStats CreateStatForLevel(int) const override {
        ActiveSkillStats s;
        s[ActiveSkillStatType::Damage] = 5;
        return s;
    }
};

class UpgradeOffersTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        player = &MakePlayer();
        Step();
        definitions = &scene->CreateEntity("definitions");
        repository = &definitions->AddComponent<SkillRepository>();
        for (const char* name : {"A", "B", "C"}) {
            auto& info = scene->CreateEntity(name).AddComponent<test::RecordingSkillInfo>();
            info.Name = name;
            info.Description = std::string("about ") + name;
            info.UIIcon = std::string("icons/") + name + ".png";
            info.levels = 3;  // MaxLevel 2
            actives[name] = &info;
            repository->SkillInfos.push_back(&info);
        }
        for (const char* name : {"P", "Q"}) {
            auto& info = scene->CreateEntity(name).AddComponent<PassiveSkillInfo>();
            info.Name = name;
            info.Description = std::string("about ") + name;
            info.StatType = StatType::DamageMultiplier;
            info.ValuePerLevel = {0.1f, 0.2f, 0.35f};  // MaxLevel 2
            passives[name] = &info;
            repository->PassiveSkillInfos.push_back(&info);
        }
    }

    /// Raises `name` to `level` the way the hero learns it (taken at 0, then one level per take).
    void Hold(const std::string& name, int level) {
        for (int i = 0; i <= level; ++i) {
            if (actives.count(name))
                ASSERT_TRUE(player->AddOrUpgradeSkill(*actives[name]));
            else
                ASSERT_TRUE(player->AddOrUpgradeSkill(*passives[name]));
        }
    }
    /// "A0 B2 P1": each offer's name and the level it gives, in offer order.
    static std::string Describe(const std::vector<UpgradeSkillData>& offers) {
        std::string s;
        for (const UpgradeSkillData& o : offers) {
            if (!s.empty()) s += " ";
            s += o.SkillName + std::to_string(o.Level);
        }
        return s;
    }

    PlayerScript* player = nullptr;
    Entity* definitions = nullptr;
    SkillRepository* repository = nullptr;
    std::map<std::string, test::RecordingSkillInfo*> actives;
    std::map<std::string, PassiveSkillInfo*> passives;
    MoneySkill money{"icons/coin.png", "Coins"};
};

TEST_F(UpgradeOffersTest, PossibleOffersFollowTheHeldSkills) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> held;
        int maxActive, maxPassive;
        std::vector<std::string> pool;  ///< a starting choice; empty for a level-up
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"nothing held", {}, 4, 4, {}, "A0 B0 C0 P0 Q0"},
        {"owned ones offer their next level", {{"A", 0}, {"B", 1}, {"P", 0}}, 4, 4, {}, "A1 B2 C0 P1 Q0"},
        // Walked from the last: A at the top goes, and C (the last) takes its place.
        {"a skill at its top is never offered", {{"A", 2}}, 4, 4, {}, "C0 B0 P0 Q0"},
        {"full active slots offer only upgrades", {{"A", 0}, {"B", 1}}, 2, 4, {}, "A1 B2 P0 Q0"},
        {"full slots, owned ones at the top", {{"A", 2}, {"B", 2}}, 2, 4, {}, "P0 Q0"},
        {"full passive slots", {{"P", 0}}, 4, 1, {}, "A0 B0 C0 P1"},
        {"a passive at its top", {{"Q", 2}}, 4, 4, {}, "A0 B0 C0 P0"},
        {"nothing left", {{"A", 2}, {"B", 2}, {"P", 2}}, 2, 1, {}, ""},
        {"starting choice: its options only, no passive", {}, 4, 4, {"B", "C"}, "B0 C0"},
        {"starting choice without what is at the top", {{"B", 2}}, 4, 4, {"B", "C"}, "C0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->RemoveSkills();
        player->MaxActiveSkillCount = 4;
        player->MaxPassiveSkillCount = 4;
        for (const auto& [name, level] : c.held) Hold(name, level);
        player->MaxActiveSkillCount = c.maxActive;
        player->MaxPassiveSkillCount = c.maxPassive;
        std::vector<SkillInfo*> pool;
        for (const std::string& name : c.pool) pool.push_back(actives[name]);
        const auto offers =
            UpgradeOffers::GetUpgradeSkills(*player, repository, c.pool.empty() ? nullptr : &pool);
        EXPECT_EQ(Describe(offers), c.expected);
        for (const UpgradeSkillData& o : offers) {
            EXPECT_EQ(o.Player, player);
            EXPECT_EQ(o.MaxLevel, 2);
            EXPECT_NE(o.ActiveSkillInfo == nullptr, o.PassiveSkillInfo == nullptr);
        }
    }
}

TEST_F(UpgradeOffersTest, AnOfferShowsWhatItChanges) {
    Hold("A", 0);
    Hold("P", 0);
    const auto offers = UpgradeOffers::GetUpgradeSkills(*player, repository);
    std::map<std::string, const UpgradeSkillData*> by;
    for (const auto& o : offers) by[o.SkillName] = &o;

    // A new active skill has no stat lines: it shows its definition's description and icon.
    EXPECT_FALSE(by["B"]->UpgradeListing.has_value());
    EXPECT_EQ(UpgradeOffers::ListingText(*by["B"], by["B"]->Description), "about B");
    EXPECT_EQ(by["B"]->UIIcon, "icons/B.png");
    EXPECT_EQ(by["B"]->ActiveSkillInfo, actives["B"]);

    // An upgrade lists the stats that change between the two levels (damage 10 -> 20).
    ASSERT_TRUE(by["A"]->UpgradeListing.has_value());
    ASSERT_EQ(by["A"]->UpgradeListing->size(), 1u);
    const SkillInfoData& damage = by["A"]->UpgradeListing->front();
    EXPECT_TRUE(damage.IsUpgrade);
    EXPECT_EQ(damage.FromValue, "10");
    EXPECT_EQ(damage.ToValue, "20");

    // Passives always carry their one line: a new one its value, an upgrade old and new.
    ASSERT_TRUE(by["Q"]->UpgradeListing.has_value());
    EXPECT_FALSE(by["Q"]->UpgradeListing->front().IsUpgrade);
    EXPECT_EQ(by["Q"]->UpgradeListing->front().ToValue, "+10%");
    EXPECT_EQ(by["Q"]->PassiveSkillInfo, passives["Q"]);
    const SkillInfoData& p = by["P"]->UpgradeListing->front();
    EXPECT_TRUE(p.IsUpgrade);
    EXPECT_EQ(p.FromValue, "+10%");
    EXPECT_EQ(p.ToValue, "+20%");
}

TEST_F(UpgradeOffersTest, ButtonsDrawDistinctOffersAndReplaceDescriptionsWithStatLines) {
    Hold("A", 0);
    struct Case {
        int buttons;
        std::size_t shown;
    };
    // Five offers possible (A1 B0 C0 P0 Q0).
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{8, 5}, Case{1, 1}}) {
        SCOPED_TRACE(c.buttons);
        Random random(7);
        const auto drawn =
            UpgradeOffers::DrawOffers(*player, repository, nullptr, c.buttons, money, 15, random);
        ASSERT_EQ(drawn.size(), c.shown);
        std::set<std::string> names;
        for (const auto& o : drawn) {
            EXPECT_FALSE(o.IsMoneyOffer());
            names.insert(o.SkillName);
            if (o.SkillName == "A") {  // the coloured damage line, 10 + 10, not "about A"
                EXPECT_NE(o.Description.find("伤害"), std::string::npos) << o.Description;
                EXPECT_NE(o.Description.find(" + 10"), std::string::npos) << o.Description;
                EXPECT_NE(o.Description.find("<color="), std::string::npos) << o.Description;
            } else if (o.SkillName == "B" || o.SkillName == "C")
                EXPECT_EQ(o.Description, "about " + o.SkillName);
            else
                EXPECT_EQ(o.Description, "伤害: \n+10%");
        }
        EXPECT_EQ(names.size(), drawn.size()) << "an offer drawn twice";
    }
}

// A screen draws into the same buffers at every level-up: what it gets must be what a fresh draw
// gives (same offers, texts and stat lines), with nothing left over from the offers before, as
// the hero's skills and the button count change and the coin offer stands in.
TEST_F(UpgradeOffersTest, DrawingIntoKeptBuffersGivesWhatAFreshDrawGives) {
    OfferDraw kept;
    UpgradeSkillData copy;
    int step = 0;
    auto same = [&](int buttons) {
        SCOPED_TRACE(::testing::Message() << "step " << step << ", " << buttons << " buttons");
        Random fresh(100 + step), reused(100 + step);
        ++step;
        const auto want = UpgradeOffers::DrawOffers(*player, repository, nullptr, buttons, money, 15, fresh);
        UpgradeOffers::DrawOffers(*player, repository, nullptr, buttons, money, 15, reused, true, kept);
        ASSERT_EQ(kept.Count, want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const UpgradeSkillData& w = want[i];
            // Through a kept copy as well, as the buttons hold theirs.
            UpgradeOffers::CopyOffer(copy, kept.Offers[i]);
            const UpgradeSkillData* views[] = {&kept.Offers[i], &copy};
            for (const UpgradeSkillData* got : views) {
                EXPECT_EQ(got->SkillName, w.SkillName);
                EXPECT_EQ(got->Level, w.Level);
                EXPECT_EQ(got->MaxLevel, w.MaxLevel);
                EXPECT_EQ(got->Description, w.Description);
                EXPECT_EQ(got->UIIcon, w.UIIcon);
                EXPECT_EQ(got->Reward, w.Reward);
                EXPECT_EQ(got->ActiveSkillInfo, w.ActiveSkillInfo);
                EXPECT_EQ(got->PassiveSkillInfo, w.PassiveSkillInfo);
                ASSERT_EQ(got->UpgradeListing.has_value(), w.UpgradeListing.has_value()) << w.SkillName;
                if (!w.UpgradeListing) continue;
                ASSERT_EQ(got->UpgradeListing->size(), w.UpgradeListing->size()) << w.SkillName;
                for (std::size_t k = 0; k < w.UpgradeListing->size(); ++k)
                    EXPECT_EQ((*got->UpgradeListing)[k].GetFormatedString(false),
                              (*w.UpgradeListing)[k].GetFormatedString(false));
            }
        }
    };
    // A skill whose upgrade changes nothing: its offer has stat lines, none of them.
    auto& flat = scene->CreateEntity("flat").AddComponent<FlatSkillInfo>();
    flat.Name = "Flat";
    flat.Description = "about Flat";
    repository->SkillInfos.push_back(&flat);
    ASSERT_TRUE(player->AddOrUpgradeSkill(flat));
    for (int buttons : {6, 6, 6, 3, 1}) same(buttons);
    Hold("A", 0);
    Hold("P", 0);
    for (int buttons : {6, 6, 3, 6}) same(buttons);
    Hold("B", 0);
    Hold("C", 0);
    ASSERT_TRUE(player->AddOrUpgradeSkill(*actives["A"]));
    Hold("Q", 1);
    for (int buttons : {6, 6, 6, 2}) same(buttons);  // every offer an upgrade with its lines
    // Everything to its top level (2).
    for (int i = 0; i < 2; ++i) {
        for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(player->AddOrUpgradeSkill(*actives[name]));
        for (const char* name : {"P", "Q"}) ASSERT_TRUE(player->AddOrUpgradeSkill(*passives[name]));
        ASSERT_TRUE(player->AddOrUpgradeSkill(flat));
    }
    same(3);  // nothing possible: the coin offer alone, without stat lines
    same(6);
}

TEST_F(UpgradeOffersTest, AnUpgradeThatChangesNoStatKeepsItsDescription) {
    auto& flat = scene->CreateEntity("flat").AddComponent<FlatSkillInfo>();
    flat.Name = "Flat";
    flat.Description = "about Flat";
    ASSERT_TRUE(player->AddOrUpgradeSkill(flat));
    repository->SkillInfos = {&flat};
    repository->PassiveSkillInfos.clear();
    Random random(2);
    const auto drawn = UpgradeOffers::DrawOffers(*player, repository, nullptr, 3, money, 15, random);
    ASSERT_EQ(Describe(drawn), "Flat1");
    EXPECT_EQ(drawn.front().Description, "about Flat");  // not an empty button
}

TEST_F(UpgradeOffersTest, EveryPossibleOfferIsDrawnAboutAsOften) {
    std::map<std::string, int> first;
    Random random(99);
    const int draws = 2000;
    for (int i = 0; i < draws; ++i)
        ++first[UpgradeOffers::DrawOffers(*player, repository, nullptr, 2, money, 15, random)
                    .front()
                    .SkillName];
    ASSERT_EQ(first.size(), 5u);
    for (const auto& [name, n] : first) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(n, draws / 5, draws / 20);  // 400 +- 100
    }
}

TEST_F(UpgradeOffersTest, WithNothingPossibleTheCoinOfferStandsIn) {
    player->MaxActiveSkillCount = 0;
    player->MaxPassiveSkillCount = 0;
    Random random(1);
    // Saved chapter value 3 (the fourth chapter) pays 30.
    const int reward = MoneySkill::RewardFor(3);
    for (const int buttons : {3, 0}) {
        SCOPED_TRACE(buttons);
        const auto drawn =
            UpgradeOffers::DrawOffers(*player, repository, nullptr, buttons, money, reward, random);
        ASSERT_EQ(drawn.size(), 1u);
        const UpgradeSkillData& coin = drawn.front();
        EXPECT_TRUE(coin.IsMoneyOffer());
        EXPECT_EQ(coin.Level, -1);
        EXPECT_EQ(coin.MaxLevel, -1);
        EXPECT_EQ(coin.SkillName, "Coins");
        EXPECT_EQ(coin.UIIcon, "icons/coin.png");
        EXPECT_EQ(coin.Description, " <color=green>+30</color> 金币");
    }
    // One possible offer on two buttons: one is shown and no coin offer joins it.
    player->MaxPassiveSkillCount = 1;
    repository->PassiveSkillInfos.pop_back();
    const auto one = UpgradeOffers::DrawOffers(*player, repository, nullptr, 2, money, reward, random);
    EXPECT_EQ(Describe(one), "P0");
}

TEST_F(UpgradeOffersTest, TakingAnOfferGivesTheHeroItsSkillOrCoins) {
    Hold("A", 0);
    auto offers = UpgradeOffers::GetUpgradeSkills(*player, repository);
    std::map<std::string, UpgradeSkillData> by;
    for (auto& o : offers) by[o.SkillName] = o;

    int selected = 0;
    const UpgradeSkillData* carried = nullptr;
    struct Selected : IEventListener {
        int* n;
        const UpgradeSkillData** last;
        void OnSkillSelected(const SkillSelectedEvent& e) override {
            ++*n;
            *last = e.upgradeSkillData;
        }
    } listener;
    listener.n = &selected;
    listener.last = &carried;
    handler->AddListener(&listener);

    EXPECT_TRUE(UpgradeOffers::TakeOffer(by["A"], handler));
    EXPECT_EQ(player->ActiveSkillInfoMapping().front().second->Level(), 1);
    EXPECT_TRUE(UpgradeOffers::TakeOffer(by["Q"], handler));
    ASSERT_EQ(player->PassiveSkillInfoMapping().size(), 1u);
    EXPECT_EQ(player->PassiveSkillInfoMapping().front().first, passives["Q"]);
    Step();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(carried, &by["Q"]);

    const UpgradeSkillData coin = UpgradeOffers::MoneyOffer(player, money, 25);
    const int before = player->Coins();
    EXPECT_TRUE(UpgradeOffers::ApplyOffer(coin));
    EXPECT_EQ(player->Coins(), before + 25);

    // An offer made before the slots filled up is refused, and the hero stays as it was.
    player->MaxActiveSkillCount = 1;
    EXPECT_FALSE(UpgradeOffers::ApplyOffer(by["B"]));
    EXPECT_EQ(player->ActiveSkillInfoMapping().size(), 1u);
    handler->RemoveListener(&listener);
}

}  // namespace
}  // namespace vesk
