// Healing skills and effects, and the test-scene damage helper.
#include <gtest/gtest.h>

#include "characters/heal_effect.h"
#include "characters/periodic_heal.h"
#include "characters/test_damage_on_enable.h"
#include "game_fixture.h"

namespace vesk {
namespace {

class HealTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeEnemyTemplate("Grunt", gruntId).MaxHp = 50;
        player = &MakePlayer();
        Step();
        stats = std::make_shared<ActiveSkillStats>();
        (*stats)[ActiveSkillStatType::Cooldown] = 2;
        (*stats)[ActiveSkillStatType::HealAmount] = 7.9f;
    }
    /// Amounts of the queued health changes.
    std::vector<float> HpAmounts() const {
        std::vector<float> out;
        for (const GameEvent& e : handler->QueuedEvents())
            if (auto* hp = std::get_if<HpEvent>(&e)) out.push_back(hp->Amount);
        return out;
    }

    int gruntId = -1;
    PlayerScript* player = nullptr;
    std::shared_ptr<ActiveSkillStats> stats;
};

TEST_F(HealTest, PeriodicHealRestoresWholePointsEveryCooldownAndReportsThemOnce) {
    CharacterStats faster;
    faster.Set(StatType::CooldownMultiplier, 0.5f);
    player->SetBaseStats(faster);
    Step();
    player->ApplyDamage(50);
    Step();  // deliver the damage report
    PeriodicHeal heal(world.get(), player, stats, 0, handler);
    float cooldown = 0, remaining = 0;
    heal.GetCooldownInfo(cooldown, remaining);
    EXPECT_FLOAT_EQ(cooldown, 1.0f);  // 2 s x CooldownMultiplier 0.5
    EXPECT_FLOAT_EQ(remaining, 1.0f);

    heal.Update(0.75f);
    EXPECT_EQ(player->Hp(), 50);
    heal.Update(0.25f);
    EXPECT_EQ(player->Hp(), 57);  // 7.9 truncated
    // The hero reports its own heal; the skill adds no second number for the same points.
    EXPECT_EQ(HpAmounts(), std::vector<float>{7.0f});
    heal.GetCooldownInfo(cooldown, remaining);
    EXPECT_FLOAT_EQ(remaining, 1.0f);

    // An enemy reports nothing itself, so the skill does, also a heal that restored nothing.
    Step();
    EnemyScript& enemy = Spawn(gruntId, glm::vec3(0, 0, 30), nullptr);
    enemy.ApplyDamage(20);
    PeriodicHeal enemyHeal(world.get(), &enemy, stats, 0, handler);
    enemyHeal.Update(2.0f);
    EXPECT_EQ(enemy.HpComponent()->Hp(), 37);
    for (int i = 0; i < 3; ++i) enemyHeal.Update(2.0f);
    EXPECT_EQ(enemy.HpComponent()->Hp(), 50);
    EXPECT_EQ(HpAmounts(), (std::vector<float>{7.0f, 7.0f, 6.0f, 0.0f}));

    enemyHeal.SetRemainingCooldown(10);
    enemyHeal.GetCooldownInfo(cooldown, remaining);
    EXPECT_FLOAT_EQ(remaining, 2.0f);  // clamped to the cooldown
    enemyHeal.SetRemainingCooldown(-3);
    enemyHeal.GetCooldownInfo(cooldown, remaining);
    EXPECT_FLOAT_EQ(remaining, 0.0f);

    // Taken off its owner, the skill heals no one.
    enemy.ApplyDamage(10);
    enemyHeal.OnRemovedFromCharacter();
    enemyHeal.Update(5.0f);
    EXPECT_EQ(enemy.HpComponent()->Hp(), 40);
}

TEST_F(HealTest, HealEffectHealsEveryTargetByTheTruncatedAmount) {
    EnemyScript& a = Spawn(gruntId, glm::vec3(0, 0, 30), nullptr);
    EnemyScript& b = Spawn(gruntId, glm::vec3(0, 0, -30), nullptr);
    a.ApplyDamage(20);
    b.ApplyDamage(3);
    SimplePooledList<ICharacter*> targets;
    targets.Add(&a);
    targets.Add(&b);
    HealEffect(5.8f).ApplyEffect(targets);
    EXPECT_EQ(a.HpComponent()->Hp(), 35);
    EXPECT_EQ(b.HpComponent()->Hp(), 50);   // overhealing is lost
    HealEffect(0.9f).ApplyEffect(targets);  // truncated to nothing
    EXPECT_EQ(a.HpComponent()->Hp(), 35);
}

TEST_F(HealTest, TheTestDamageHelperHurtsItsEnemyOnceWhenEnabled) {
    TemplateStore::Current().Get(gruntId).AddComponent<TestDamageOnEnable>();
    EnemyScript& e = Spawn(gruntId, glm::vec3(0, 0, 30), nullptr);
    Step();
    EXPECT_EQ(e.HpComponent()->Hp(), 40);
    auto* helper = e.GetEntity().GetComponent<TestDamageOnEnable>();
    ASSERT_NE(helper, nullptr);
    helper->SetEnabled(false);
    helper->SetEnabled(true);
    Step();
    EXPECT_EQ(e.HpComponent()->Hp(), 40);  // once only

    // On an entity without an enemy it does nothing.
    Entity& plain = scene->CreateEntity("plain");
    EXPECT_FALSE(plain.AddComponent<TestDamageOnEnable>().Applied());
    Step();
}

}  // namespace
}  // namespace vesk
