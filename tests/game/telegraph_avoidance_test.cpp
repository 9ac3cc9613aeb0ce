// The autoplay pilot steps out of the warning circles on the ground while they warn, and leaves
// its path alone when no warning is near.
#include <glm/geometric.hpp>

#include "game/autoplay_pilot.h"
#include "game/telegraph_avoidance.h"
#include "run_controller_fixture.h"
#include "skills/telegraph_indicator.h"

namespace vesk::test {
namespace {

class TelegraphAvoidanceTest : public RunControllerTest {
protected:
    void Start() {
        spawnAt = glm::vec3(0.0f);
        StartRun();
        hero = game->Player();
        pilot = &game->GetScene().CreateEntity("pilot").AddComponent<AutoplayPilot>();
        pilot->Manager = game;
        probe->update = [this] { hero->MovementDir = pilot->Steer(); };
    }
    TelegraphIndicator& Warning(const glm::vec3& at, float radius, float seconds) {
        Entity& e = game->GetScene().CreateEntity("warning");
        e.GetTransform().SetPosition(at);
        e.GetTransform().SetLocalScale(glm::vec3(radius));
        TelegraphIndicator& w = e.AddComponent<TelegraphIndicator>();
        w.Show(seconds);
        return w;
    }
    float Ground(const glm::vec3& a, const glm::vec3& b) const {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    PlayerScript* hero = nullptr;
    AutoplayPilot* pilot = nullptr;
};

TEST_F(TelegraphAvoidanceTest, TheHeroLeavesACircleBeforeItsBlowLands) {
    Start();
    // Off-centre and at the centre: both are left well within the warning time.
    // The first circle lies where the pilot's wander would take the hero (+x): it must turn back.
    for (const glm::vec3 offset : {glm::vec3(-1, 0, -0.5f), glm::vec3(0.0f)}) {
        SCOPED_TRACE(offset.x);
        const glm::vec3 centre = hero->Position() - offset;
        TelegraphIndicator& w = Warning(centre + glm::vec3(0, 0.1f, 0), 4, 2);
        if (glm::length(offset) > 0) {
            const glm::vec2 out = glm::normalize(glm::vec2(offset.x, offset.z));
            EXPECT_GT(glm::dot(pilot->Steer(), out), 0.7f);
        }
        Step(36);  // 1.2 s
        EXPECT_GT(Ground(hero->Position(), centre), 4.0f);
        w.Hide();
    }
}

TEST_F(TelegraphAvoidanceTest, FarOrHiddenWarningsDoNotPush) {
    Start();
    TelegraphIndicator& far = Warning(glm::vec3(40, 0.1f, 0), 4, 2);
    const glm::vec2 hero2(hero->Position().x, hero->Position().z);
    EXPECT_EQ(TelegraphAvoidance::Push(hero2), glm::vec2(0.0f));
    TelegraphIndicator& near = Warning(hero->Position() + glm::vec3(2, 0.1f, 0), 4, 2);
    EXPECT_LT(TelegraphAvoidance::Push(hero2).x, 0.0f);  // away from the circle's centre
    near.Hide();
    EXPECT_EQ(TelegraphAvoidance::Push(hero2), glm::vec2(0.0f));
    far.Hide();
}

}  // namespace
}  // namespace vesk::test
