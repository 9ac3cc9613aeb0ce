// A boss waits out each skill's own cooldown, not only the pause between any two uses.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_skills.h"
#include "game_fixture.h"

namespace vesk {
namespace {

class BossCooldownTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boss = &MakeEnemyTemplate("Boss", bossId);
        boss->IsBoss = true;
        boss->Speed = 0;
        boss->MaxHp = 100000;
        boss->BossRadius = 0;  // no aura: the hero outlives the test
        player = &MakePlayer();
        player->BaseMaxHp = 100000;
        Step();
        MakeDriver();
    }
    void Skill(const char* name, float cooldown) {
        auto& s = scene->CreateEntity(name).AddComponent<test::FakeTelegraphInfo>();
        s.name = name;
        s.cooldown = cooldown;
        s.uses = &uses;
        boss->Skills.push_back(&s);
    }
    /// Each use over `seconds` as "<name>@<game time to the nearest second>".
    std::vector<std::string> UsesOver(float seconds) {
        std::vector<std::string> out;
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            const std::size_t before = uses.size();
            Step();
            for (std::size_t k = before; k < uses.size(); ++k)
                out.push_back(uses[k] + "@" + std::to_string(std::lround(Time::GameTime())));
        }
        return out;
    }

    int bossId = -1;
    EnemyScript* boss = nullptr;
    PlayerScript* player = nullptr;
    std::vector<std::string> uses;
};

TEST_F(BossCooldownTest, ASkillOnCooldownIsPassedOverUntilItIsReady) {
    Skill("A", 7);  // ready again 7 s after each use
    Skill("b", 0);  // ready whenever the 3 s pause allows
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    EXPECT_EQ(UsesOver(19.5f), (std::vector<std::string>{"A@3", "b@6", "b@9", "A@12", "b@15", "b@18"}));
}

TEST_F(BossCooldownTest, ALoneSkillWaitsOutACooldownLongerThanThePause) {
    Skill("A", 5);
    Spawn(bossId, glm::vec3(20, 0, 0), player);
    EXPECT_EQ(UsesOver(14.5f), (std::vector<std::string>{"A@3", "A@8", "A@13"}));
}

}  // namespace
}  // namespace vesk
