// The hero's own stats at work: speed from its multiplier, passives stacking on the base, and a
// hero marked untouchable taking nothing.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/passive_skill_info.h"
#include "game_fixture.h"

namespace vesk {
namespace {

class PlayerRulesTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        player = &MakePlayer();
        Step();
        MakeDriver();
    }
    PassiveSkillInfo& Passive(StatType type, float value) {
        auto& p = scene->CreateEntity("passive").AddComponent<PassiveSkillInfo>();
        p.StatType = type;
        p.ValuePerLevel = {value};
        // Each call makes its own entity and name, so two passives on one stat count as separate
        // skills, not as an upgrade of the first.
        p.Name = "p" + std::to_string(++made);
        return p;
    }
    PlayerScript* player = nullptr;
    int made = 0;
};

TEST_F(PlayerRulesTest, SpeedFollowsTheMovementMultiplier) {
    for (const float multiplier : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(multiplier);
        CharacterStats s;
        s.Set(StatType::MovementSpeedMultiplier, multiplier);
        player->SetBaseStats(s);
        // The same hero runs all three rounds, so each starts again at the origin; 30 frames of
        // 1/30 s then cover 6, 12 and 24 units.
        player->GetTransform().SetPosition(glm::vec3(0.0f));
        player->MovementDir = glm::vec2(1, 0);
        Step(30);
        EXPECT_NEAR(player->Position().x, 12.0f * multiplier, 0.05f);  // MovementSpeed 12 for 1 s
    }
}

TEST_F(PlayerRulesTest, MultiplyingPassivesOnOneStatAddUpOnTheBase) {
    CharacterStats base;
    base.Set(StatType::DamageMultiplier, 2.0f);
    player->SetBaseStats(base);
    ASSERT_TRUE(player->AddOrUpgradeSkill(Passive(StatType::DamageMultiplier, 0.1f)));
    ASSERT_TRUE(player->AddOrUpgradeSkill(Passive(StatType::DamageMultiplier, 0.1f)));
    // The stats are read after a frame, in which the passives are applied to the base; compounding
    // them would give 2.42.
    Step();
    EXPECT_FLOAT_EQ(player->Stats()[StatType::DamageMultiplier], 2.4f);  // 2 + 0.2 + 0.2, not 2 x 1.1 x 1.1
    // Were a frame to build on the previous frame's result instead of the base, the value would
    // grow here.
    Step(3);  // and it stays there frame after frame
    EXPECT_FLOAT_EQ(player->Stats()[StatType::DamageMultiplier], 2.4f);
}

TEST_F(PlayerRulesTest, AnUntouchableHeroTakesNoDamage) {
    player->SetCanTakeDamage(false);
    EXPECT_EQ(player->ApplyDamage(50), 0);
    EXPECT_EQ(player->Hp(), player->MaxHp());
    player->SetCanTakeDamage(true);
    // The same blow now lands in full, which shows that the flag alone stopped the first.
    EXPECT_EQ(player->ApplyDamage(50), 50);
}

}  // namespace
}  // namespace vesk
