// The shape of a wave's spawn curve decides when in the wave its enemies come.
#include <gtest/gtest.h>

#include "../characters/game_fixture.h"
#include "waves/distribution.h"
#include "waves/spawn_manager.h"

namespace vesk {
namespace {

class SpawnCurveTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeEnemyTemplate("Grunt", grunt).Speed = 0;
        player = &MakePlayer();
    }
    int grunt = -1;
    PlayerScript* player = nullptr;
};

// 40 enemies over 60 s. A rising ramp brings a quarter of its share by half time, f^2 of the wave
// by fraction f; a falling one brings 1 - (1 - f)^2.
TEST_F(SpawnCurveTest, EnemiesComeWhereTheCurveIsHigh) {
    struct Case {
        const char* name;
        Curve curve;
        float at15, at30, at45;
    };
    const Case cases[] = {
        {"rising", Curve::Linear(0, 0, 1, 1), 2.5f, 10, 22.5f},
        {"falling", Curve::Linear(0, 1, 1, 0), 17.5f, 30, 37.5f},
        {"flat", Curve::Constant(3), 10, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (world->Enemies().Count() > 0) world->DestroyEnemy(world->Enemies()[0]);
        Step();
        WaveConfiguration w;
        w.WaveDuration = 60;
        w.SpawnEntries.push_back({grunt, 40, false});
        w.SpawnDistributionCurve = c.curve;
        Entity& e = scene->CreateEntity(c.name);
        SpawnManager& s = e.AddComponent<SpawnManager>();
        s.Waves = {w, w};
        s.WaveSkipEnemyCount = 0;
        s.Init(world.get(), player, 40.0f);
        Step();
        StepSeconds(15);
        EXPECT_NEAR(world->Enemies().Count(), c.at15, 1.0f);
        StepSeconds(15);
        EXPECT_NEAR(world->Enemies().Count(), c.at30, 1.0f);
        StepSeconds(15);
        EXPECT_NEAR(world->Enemies().Count(), c.at45, 1.0f);
        StepSeconds(14.5f);
        EXPECT_NEAR(world->Enemies().Count(), 40, 1.0f);
        e.Destroy();
        Step();
    }
}

TEST(Distribution, ASliceGetsTheCurvesShareOverItsMean) {
    const Curve ramp = Curve::Linear(0, 0, 1, 1);  // mean about 0.5
    const Distribution d(ramp);
    EXPECT_NEAR(d.Sum(), 0.4995f, 1e-4f);
    EXPECT_NEAR(d.SampleNormalizedSum(0.25f, 0.1f), 0.25f * 0.1f / 0.4995f, 1e-5f);
    EXPECT_NEAR(d.SampleNormalizedSum(0.75f, 0.1f), 0.75f * 0.1f / 0.4995f, 1e-5f);
    const Curve none = Curve::Constant(0);
    EXPECT_EQ(Distribution(none).SampleNormalizedSum(0.5f, 1), 0.0f);
    EXPECT_EQ(Distribution().SampleNormalizedSum(0.5f, 1), 0.0f);
}

}  // namespace
}  // namespace vesk
