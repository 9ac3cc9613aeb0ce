/*
 * Steps a boss through game frames and checks its damage at a distance, the turns its skills take,
 * the standstill at time scale 0 and the object that follows it. The fixture prepares a boss
 * template, and tests add fake skills to it before spawning. Those skills write their names into
 * one shared list, so its order shows which was used when. Boss and hero have huge hit points so
 * that neither dies midway.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/boss_follower.h"
#include "fake_skills.h"
#include "game_fixture.h"
#include "platform/base/log.h"

namespace vesk {
namespace {

class BossTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bossTemplate = &MakeEnemyTemplate("Boss", bossId);
        bossTemplate->IsBoss = true;
        bossTemplate->Speed = 0;  // stays where it is put
        bossTemplate->MaxHp = 100000;
        player = &MakePlayer();
        player->BaseMaxHp = 100000;
        Step();
        MakeDriver();
    }
    test::FakeTelegraphInfo& Skill(const char* name, float minRange, float maxRange, float cooldown) {
        auto& s = scene->CreateEntity(name).AddComponent<test::FakeTelegraphInfo>();
        s.name = name;
        s.minRange = minRange;
        s.maxRange = maxRange;
        s.cooldown = cooldown;
        s.uses = &uses;
        bossTemplate->Skills.push_back(&s);
        return s;
    }

    int bossId = -1;
    EnemyScript* bossTemplate = nullptr;
    PlayerScript* player = nullptr;
    std::vector<std::string> uses;
};

TEST_F(BossTest, TheAuraHurtsThePlayerWithinItsRadiusWithoutContact) {
    Spawn(bossId, glm::vec3(10, 0, 0), player);
    Step();
    const float before = player->Hp();
    Step(30);
    // About 100 points a second at 30 frames a second, or 3.33 a frame; the boss stands still 10
    // away, so contact plays no part.
    EXPECT_NEAR((before - player->Hp()) / 30, 100.0f / 30.0f, 0.1f);

    player->GetTransform().SetPosition(glm::vec3(-10, 0, 0));  // 20 away: outside
    Step();
    const float outside = player->Hp();
    Step(30);
    EXPECT_EQ(player->Hp(), outside);
}

TEST_F(BossTest, ReadySkillsTakeTurnsInListOrderWithTheMinimumPauseBetweenUses) {
    // Both cooldowns are 0, leaving the pause between uses as the only delay.
    Skill("slam", 0, 50, 0);
    Skill("rain", 0, 50, 0);
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    StepSeconds(2.9f);
    EXPECT_TRUE(uses.empty());  // the first use waits for the minimum interval too
    // This brings the time to 3.1 s, just past the 3 s pause; the later checks fall at 6.1 s and
    // 9.1 s.
    StepSeconds(0.2f);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0], "slam");
    StepSeconds(3.0f);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[1], "rain");
    StepSeconds(3.0f);
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[2], "slam");
}

TEST_F(BossTest, NoSkillIsUsedOutOfRangeAndNothingAdvancesWhilePaused) {
    auto& near = Skill("bite", 0, 5, 0);
    auto& far = Skill("beam", 40, 60, 0);
    // At 20 away the hero is beyond the bite's maximum of 5 and short of the beam's minimum of 40.
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    StepSeconds(10);
    EXPECT_TRUE(uses.empty());
    ASSERT_EQ(near.made.size(), 1u);
    const float advanced = far.made[0]->advanced;
    // A skill's clock runs on even while its range keeps it from being used.
    EXPECT_NEAR(advanced, 10.0f, 0.1f);

    // Inside the aura the hero would lose hit points if time ran, which gives the paused check
    // below its meaning.
    player->GetTransform().SetPosition(glm::vec3(10, 0, 0));  // within the aura
    Step();
    Time::SetTimeScale(0);
    Step();
    const float hp = player->Hp();
    Step(30);
    EXPECT_EQ(player->Hp(), hp);
    // Only the one step before the pause counts; the 31 paused ones add nothing.
    EXPECT_FLOAT_EQ(far.made[0]->advanced, advanced + kDt);
    // The time scale is global and would otherwise stay at 0 after this test.
    Time::SetTimeScale(1);
}

TEST_F(BossTest, TheFollowerTracksTheAnnouncedBossAndCopesWithNone) {
    BossFollower& follower = scene->CreateEntity("bar").AddComponent<BossFollower>();
    Step();
    LogCapture log;
    handler->AddEvent(FinalBossReached(nullptr));
    Step(2);
    EXPECT_TRUE(log.Contains("boss: null"));
    EXPECT_EQ(follower.Boss(), nullptr);

    EnemyScript& boss = Spawn(bossId, glm::vec3(20, 0, 5), player);
    handler->AddEvent(FinalBossReached(&boss));
    Step(2);
    EXPECT_EQ(follower.Boss(), &boss);
    EXPECT_NEAR(glm::length(follower.GetTransform().Position() - (boss.Position() + boss.BossFollowerOffset)),
                0, 1e-4f);
}

}  // namespace
}  // namespace vesk
