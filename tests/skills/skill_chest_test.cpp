// The skill chest: it only raises skills the hero owns, never plans a level past a skill's top
// even when it draws one skill several times, pays coins when nothing has room, and its spinning
// icon shows owned skills.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../characters/fake_skills.h"
#include "../characters/game_fixture.h"
#include "characters/passive_skill_info.h"
#include "skills/skill_chest.h"

namespace vesk {
namespace {

// Gives each test a hero who owns nothing yet, two active skills A and B with top level 3, and two
// passive ones P and Q with top level 2.
class SkillChestTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        player = &MakePlayer();
        Step();
        for (const char* name : {"A", "B"}) {
            auto& info = scene->CreateEntity(name).AddComponent<test::RecordingSkillInfo>();
            info.Name = name;
            info.UIIcon = std::string("icons/") + name + ".png";
            info.levels = 4;  // MaxLevel 3
            actives.push_back(&info);
        }
        for (const char* name : {"P", "Q"}) {
            auto& info = scene->CreateEntity(name).AddComponent<PassiveSkillInfo>();
            info.Name = name;
            info.UIIcon = std::string("icons/") + name + ".png";
            info.ValuePerLevel = {0.1f, 0.2f, 0.3f};  // MaxLevel 2
            passives.push_back(&info);
        }
    }
    // The first take adds the skill at level 0 and each further one raises it, so n takes end at
    // level n - 1. Asking for more takes than the skill has levels fails the assertion, which
    // leaves this helper but not the calling test.
    void Take(SkillInfo& info, int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    }
    void Take(PassiveSkillInfo& info, int times) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(player->AddOrUpgradeSkill(info));
    }
    // Looks at the active skill first, the same order that GetSprite follows; a reward with
    // neither counts as coins.
    static std::string Name(const SkillInfos& r) {
        return r.active ? r.active->Name : r.passive ? r.passive->Name : "coins";
    }

    PlayerScript* player = nullptr;
    std::vector<test::RecordingSkillInfo*> actives;
    std::vector<PassiveSkillInfo*> passives;
};

TEST_F(SkillChestTest, ASingleSkillFillsTheChestUpToItsTopThenCoins) {
    struct Case {
        int takes;  ///< the skill's level is takes - 1 (MaxLevel 3)
        const char* expected;
    };
    // Three takes mean level 2 of 3, so one A fits and the other two draws turn to coins. One take
    // means level 0, with room for all three. Four takes are at the top and zero takes own
    // nothing, so both give coins alone.
    for (const Case c : {Case{3, "A coins coins"}, Case{2, "A A coins"}, Case{1, "A A A"},
                         Case{4, "coins coins coins"}, Case{0, "coins coins coins"}}) {
        SCOPED_TRACE(c.takes);
        player->RemoveSkills();
        Take(*actives[0], c.takes);
        Random random(3);
        std::vector<SkillInfos> chest;
        SkillChest::DrawChest(*player, random, chest);
        ASSERT_EQ(chest.size(), 3u);
        EXPECT_EQ(Name(chest[0]) + " " + Name(chest[1]) + " " + Name(chest[2]), c.expected);
    }
}

TEST_F(SkillChestTest, ChestsNeverOfferNewSkillsNorPlanPastTheTop) {
    // Many heroes and chests: each reward names an owned skill, and applying every reward of a
    // chest leaves no skill above its top and each raised by as many levels as the chest drew it.
    Random setup(11);
    std::map<std::string, int> seen;
    for (int round = 0; round < 300; ++round) {
        player->RemoveSkills();
        // The upper end of Range is left out, so actives get 0 to 4 takes and passives 0 to 3,
        // which runs from not owned up to the top level.
        for (auto* a : actives)
            if (const int takes = setup.Range(0, 5)) Take(*a, takes);
        for (auto* p : passives)
            if (const int takes = setup.Range(0, 4)) Take(*p, takes);

        Random random(static_cast<std::uint64_t>(round) + 1);
        std::vector<SkillInfos> chest;
        SkillChest::DrawChest(*player, random, chest);
        // Levels are noted before any reward is applied. The keys are plain addresses of the
        // definitions, so active and passive skills can share one map.
        std::map<const void*, int> before, drawn;
        for (const auto& [info, skill] : player->ActiveSkillInfoMapping()) before[info] = skill->Level();
        for (const auto& [info, skill] : player->PassiveSkillInfoMapping()) before[info] = skill->Level();
        for (const SkillInfos& r : chest) {
            ++seen[Name(r)];
            if (r.IsCoins()) continue;
            const void* key =
                r.active ? static_cast<const void*>(r.active) : static_cast<const void*>(r.passive);
            // Uses count because indexing the map would add the missing key and hide the error.
            ASSERT_TRUE(before.count(key)) << "a chest offered a skill the hero does not own: " << Name(r);
            ++drawn[key];
        }
        const int coinsBefore = player->Coins();
        int coinRewards = 0;
        for (const SkillInfos& r : chest) {
            coinRewards += r.IsCoins() ? 1 : 0;
            SkillChest::ApplySkill(*player, r, 20);
        }
        EXPECT_EQ(player->Coins(), coinsBefore + 20 * coinRewards);
        // A skill at level 1 of 3 that was drawn twice must end at 3, and a third draw would break
        // the limit. A skill the chest did not draw reads 0 from drawn and must keep its level.
        for (const auto& [info, skill] : player->ActiveSkillInfoMapping()) {
            EXPECT_LE(skill->Level(), info->MaxLevel());
            EXPECT_EQ(skill->Level(), before[info] + drawn[info]) << info->Name;
        }
        for (const auto& [info, skill] : player->PassiveSkillInfoMapping()) {
            EXPECT_LE(skill->Level(), info->MaxLevel());
            EXPECT_EQ(skill->Level(), before[info] + drawn[info]) << info->Name;
        }
    }
    // The 300 chests hold 900 rewards. Requiring more than 30 of each kind makes sure the checks
    // above were not passed by chests that lacked one.
    for (const char* name : {"A", "B", "P", "Q", "coins"}) EXPECT_GT(seen[name], 30) << name;
}

TEST_F(SkillChestTest, ActiveAndPassiveRewardsShareTheChest) {
    Take(*actives[0], 1);
    Take(*passives[0], 1);
    int passive = 0;
    Random random(5);
    // Nothing is planned beforehand, so each draw stands alone. Even odds over 400 draws give 200
    // with a standard deviation of 10, which leaves the tolerance of 50 very wide.
    for (int i = 0; i < 400; ++i)
        passive += SkillChest::GetRandomPlayerHasSkill(*player, {}, random).passive ? 1 : 0;
    EXPECT_NEAR(passive, 200, 50);
}

TEST_F(SkillChestTest, RewardIconsFallBackToTheCoinSprite) {
    const std::string coin = "icons/coin.png";
    SkillInfos r;
    EXPECT_EQ(r.GetSprite(coin), coin);
    r.passive = passives[0];
    EXPECT_EQ(r.GetSprite(coin), "icons/P.png");
    // The passive is still set, so this also shows that the active skill's icon wins when both are
    // present.
    r.active = actives[1];
    EXPECT_EQ(r.GetSprite(coin), "icons/B.png");
}

TEST_F(SkillChestTest, TheSpinShowsOwnedSkillsOnly) {
    Random random(8);
    EXPECT_TRUE(SkillChest::GetRandomSkillPlayerSkillInfos(*player, random).IsCoins());  // owns nothing
    Take(*passives[1], 1);
    // With no active skill owned, the choice between the kinds must still end at the one passive
    // and never at coins.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SkillChest::GetRandomSkillPlayerSkillInfos(*player, random).passive, passives[1]);
    Take(*actives[0], 1);
    Take(*actives[1], 1);
    std::map<std::string, int> shown;
    for (int i = 0; i < 600; ++i) ++shown[Name(SkillChest::GetRandomSkillPlayerSkillInfos(*player, random))];
    // A, B and Q are owned. A fourth name would mean that P or coins had been shown.
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_NEAR(shown["Q"], 300, 60);  // a fair coin between the kinds, then uniform within one
    EXPECT_NEAR(shown["A"], 150, 50);
}

}  // namespace
}  // namespace vesk
