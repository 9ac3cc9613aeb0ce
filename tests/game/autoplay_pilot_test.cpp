// The autoplay pilot in a run: where it takes the hero among enemies and drops.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/autoplay_pilot.h"
#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

class AutoplayPilotTest : public RunControllerTest {
protected:
    /// Starts a run with the hero at the origin, a pilot steering it, and a standing enemy that
    /// neither moves nor hurts.
    void StartWithStandingEnemy(const glm::vec3& enemyAt) {
        spawnAt = glm::vec3(0.0f);
        StartRun();
        hero = game->Player();
        pilot = &game->GetScene().CreateEntity("pilot").AddComponent<AutoplayPilot>();
        pilot->Manager = game;
        // The test hero has no controller: the probe hands it the pilot's direction each frame.
        probe->update = [this] { hero->MovementDir = pilot->Steer(); };
        if (enemyTemplate < 0) {
            enemyTemplate = MakeEnemyTemplate("standing", false);
            EnemyScript& t = *TemplateStore::Current().Get(enemyTemplate).GetComponent<EnemyScript>();
            t.Speed = 0;
            t.Dps = 0;
            gemTemplate = MakeGemTemplate("gem");
        }
        enemy = &Spawn(enemyTemplate, enemyAt);
    }
    float EnemyDistance() const { return glm::length(hero->Position() - enemy->Position()); }

    PlayerScript* hero = nullptr;
    AutoplayPilot* pilot = nullptr;
    EnemyScript* enemy = nullptr;
    int enemyTemplate = -1;
    int gemTemplate = -1;
};

// Enemies die at the front of their crowd and leave their drops there. A gem between the hero and
// the nearest enemy is fetched straight away although the enemy is close; a gem behind the enemy is
// fetched too, by going round it rather than through it. (Fetched: the gem starts flying in.)
TEST_F(AutoplayPilotTest, FetchesDropsAtTheCrowdWithoutWalkingIntoIt) {
    struct Case {
        float gemZ;
        int withinFrames;
    };
    // 3 units in front of the enemy the gem lay beyond the balance of push and pull that the hero
    // used to hover at, 6.6 units out: it was never fetched.
    for (const Case c : {Case{6.0f, 20}, Case{7.0f, 20}, Case{14.0f, 150}}) {
        SCOPED_TRACE(c.gemZ);
        StartWithStandingEnemy({0, 0, 10});
        XpDropScript* gem = game->World()->CreateGem(gemTemplate, {0, 0, c.gemZ}, glm::quat(1, 0, 0, 0));
        float closest = 1e9f;
        int frames = 0;
        for (; frames < 300 && !gem->FlyingToPlayer; ++frames) {
            Step();
            closest = std::min(closest, EnemyDistance());
        }
        EXPECT_LE(frames, c.withinFrames) << "hero at " << hero->Position().x << ", " << hero->Position().z;
        EXPECT_GT(closest, 3.0f) << "walked into the enemy";
    }
}

// A hero that fled far from its kills goes back for the drops they left: a gem far beyond the
// pilot's drop radius, with only a far-off enemy, is still fetched. (A pilot that looked for drops
// only within its radius wandered off while hundreds of gems piled up behind it.)
TEST_F(AutoplayPilotTest, GoesBackForDropsLeftFarBehind) {
    StartWithStandingEnemy({300, 0, 300});
    const float far = pilot->DropRadius * 2.0f;
    XpDropScript* gem = game->World()->CreateGem(gemTemplate, {-far, 0, 0}, glm::quat(1, 0, 0, 0));
    const glm::vec2 first = pilot->Steer();
    EXPECT_LT(first.x, -0.8f) << "the first step does not head for the gem";
    int frames = 0;
    for (; frames < 900 && !gem->FlyingToPlayer; ++frames) Step();
    EXPECT_TRUE(gem->FlyingToPlayer) << "hero at " << hero->Position().x << ", " << hero->Position().z;
}

}  // namespace
}  // namespace vesk::test
