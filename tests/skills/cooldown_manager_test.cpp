#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "fake_character.h"
#include "skills/cooldown_manager.h"

namespace vesk {
namespace {

using test::FakeCharacter;

class CooldownManagerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.01f;

    std::unique_ptr<CooldownManager> Make(float cooldown, float spawnCount, float phase) {
        stats = std::make_shared<ActiveSkillStats>();
        (*stats)[ActiveSkillStatType::Cooldown] = cooldown;
        (*stats)[ActiveSkillStatType::SpawnCount] = spawnCount;
        return std::make_unique<CooldownManager>(stats, &owner, phase);
    }
    /// The times (in steps of kDt from now) at which shots fire during `seconds`.
    std::vector<int> ShotSteps(CooldownManager& m, float seconds) {
        std::vector<int> out;
        const int steps = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 1; i <= steps; ++i)
            for (int n = m.Check(kDt); n > 0; --n) out.push_back(i);
        return out;
    }

    FakeCharacter owner;
    std::shared_ptr<ActiveSkillStats> stats;
};

TEST_F(CooldownManagerTest, FirstBurstOneFullCooldownAfterConstructionUnlessToldOtherwise) {
    auto m = Make(2.0f, 1, 0.1f);
    EXPECT_FLOAT_EQ(m->CurrentCooldown(), 2.0f);
    auto shots = ShotSteps(*m, 2.05f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0] * kDt, 2.0f, 1.5f * kDt);

    auto fresh = Make(2.0f, 1, 0.1f);
    fresh->SetRemainingCooldown(0.5f);  // what the hero does with a new skill
    shots = ShotSteps(*fresh, 1.0f);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0] * kDt, 0.5f, 1.5f * kDt);
}

TEST_F(CooldownManagerTest, BurstShotsFollowThePhaseDifferenceAndExtraProjectilesAddShots) {
    auto m = Make(5.0f, 3, 0.1f);
    m->SetRemainingCooldown(0.0f);
    auto shots = ShotSteps(*m, 0.5f);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR((shots[1] - shots[0]) * kDt, 0.1f, 1.5f * kDt);
    EXPECT_NEAR((shots[2] - shots[0]) * kDt, 0.2f, 1.5f * kDt);
    EXPECT_EQ(shots[0], 1);  // the first shot in the frame the cooldown expired

    owner.stats.Set(StatType::ExtraProjectile, 1);
    auto more = Make(5.0f, 3, 0.1f);
    more->SetRemainingCooldown(0.0f);
    EXPECT_EQ(ShotSteps(*more, 0.5f).size(), 4u);
}

TEST_F(CooldownManagerTest, OwnerCooldownMultiplierIsReadLive) {
    auto m = Make(2.0f, 1, 0.1f);
    owner.stats.Set(StatType::CooldownMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(m->Cooldown(), 1.0f);
    m->SetRemainingCooldown(5.0f);
    EXPECT_FLOAT_EQ(m->CurrentCooldown(), 1.0f);  // clamped to the cooldown
    m->SetRemainingCooldown(-1.0f);
    EXPECT_FLOAT_EQ(m->CurrentCooldown(), 0.0f);
}

TEST_F(CooldownManagerTest, AnUnfinishedBurstKeepsItsShotsWhenTheNextStarts) {
    // Cooldown 0.15 s, 4 shots 0.1 s apart: the second burst starts while two shots are pending.
    auto m = Make(0.15f, 4, 0.1f);
    m->SetRemainingCooldown(0.0f);
    EXPECT_EQ(ShotSteps(*m, 0.18f).size(), 3u);  // t=0, 0.1 of burst 1 and t=0.15 of burst 2
    EXPECT_EQ(m->PendingShots(), 5);             // two of the first burst, three of the second
    // With no further burst, every pending shot still fires: two full bursts in all.
    m->SetRemainingCooldown(100.0f);
    EXPECT_EQ(ShotSteps(*m, 0.5f).size(), 5u);
    EXPECT_FALSE(m->InTriggerPhase());
}

TEST_F(CooldownManagerTest, NoShotsStillRestartTheCooldown) {
    for (float count : {0.0f, -2.0f}) {
        auto m = Make(1.0f, count, 0.1f);
        m->SetRemainingCooldown(0.0f);
        EXPECT_EQ(m->Check(kDt), 0);
        EXPECT_NEAR(m->CurrentCooldown(), 1.0f, 1e-5f);
        EXPECT_FALSE(m->InTriggerPhase());
    }
}

TEST_F(CooldownManagerTest, ALongFrameFiresEveryShotDueInIt) {
    auto m = Make(10.0f, 3, 0.1f);
    m->SetRemainingCooldown(0.0f);
    EXPECT_EQ(m->Check(0.5f), 3);
    EXPECT_EQ(m->PendingShots(), 0);
    // A cooldown that runs out exactly at the end of a frame fires in that frame.
    m->SetRemainingCooldown(0.25f);
    EXPECT_EQ(m->Check(0.25f), 3);
}

}  // namespace
}  // namespace vesk
