// Particle effects: emission, lifetimes, finishing and deactivating, colour and size over life as
// drawn, and the scaler used by the skills.
#include <gtest/gtest.h>

#include "platform/fx/particle_scaler.h"
#include "platform/fx/particle_system.h"
#include "render_fixture.h"

namespace vesk::test {
namespace {

class ParticlesTest : public RecordingScene {
protected:
    ParticleSystem& Effect(const char* name = "effect") {
        Entity& e = S().CreateEntity(name);
        ParticleSystem& p = e.AddComponent<ParticleSystem>();
        p.SharedMaterial = &mat;
        return p;
    }
    std::unique_ptr<Shader> shader = MakeShader("particles", "#pragma vesk tags RenderType=Transparent");
    Material mat{shader.get(), "particles"};
};

TEST_F(ParticlesTest, BurstsAndRateEmitWithinTheBudget) {
    ParticleSystem& burst = Effect();
    burst.Bursts = {{0.0f, 20}, {0.5f, 300}};
    burst.MaxParticles = 200;
    burst.LifetimeMin = burst.LifetimeMax = 10;
    ParticleSystem& rate = Effect();
    rate.RateOverTime = 30;
    rate.Duration = 1;
    rate.LifetimeMin = rate.LifetimeMax = 10;
    Frame();
    EXPECT_EQ(burst.ParticleCount(), 20);
    Frame(15);
    EXPECT_EQ(burst.ParticleCount(), 200) << "the second burst is cut at the budget";
    Frame(30);
    EXPECT_NEAR(rate.ParticleCount(), 30, 1) << "30 per second for the one-second duration";
    EXPECT_FALSE(rate.IsPlaying());
    EXPECT_TRUE(rate.IsAlive());
}

TEST_F(ParticlesTest, AFinishedEffectDeactivatesItselfAndPlaysAgainWhenReused) {
    ParticleSystem& p = Effect();
    p.Bursts = {{0.0f, 5}};
    p.Duration = 0.2f;
    p.LifetimeMin = p.LifetimeMax = 0.5f;
    Frame();
    EXPECT_EQ(p.ParticleCount(), 5);
    Frame(10);
    EXPECT_TRUE(p.GetEntity().ActiveSelf());
    Frame(10);  // 0.7 s: every particle is gone
    EXPECT_FALSE(p.GetEntity().ActiveSelf());
    EXPECT_EQ(p.ParticleCount(), 0);
    p.GetEntity().SetActive(true);  // the pool hands it out again
    Frame();
    EXPECT_EQ(p.ParticleCount(), 5);
    EXPECT_TRUE(p.GetEntity().ActiveSelf());

    ParticleSystem& looping = Effect("looping");
    looping.Loop = true;
    looping.Duration = 0.5f;
    looping.Bursts = {{0.0f, 3}};
    looping.LifetimeMin = looping.LifetimeMax = 0.2f;
    Frame(45);  // 1.5 s: three cycles, and still there
    EXPECT_TRUE(looping.GetEntity().ActiveSelf());
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(ParticlesTest, DrawnInstancesCarryColourAndSizeOverLife) {
    AddCamera("cam", 0, {0, 5, -10});
    ParticleSystem& p = Effect();
    p.Bursts = {{0.0f, 4}};
    p.Duration = 5;
    p.SpeedMin = p.SpeedMax = 0;
    p.ShapeRadius = 0;
    p.LifetimeMin = p.LifetimeMax = 1.0f;
    p.SizeMin = p.SizeMax = 2.0f;
    p.StartColor = {1, 0.5f, 0, 1};
    p.ColorAtBirth = {1, 1, 1, 1};
    p.ColorAtDeath = {1, 1, 1, 0};
    p.SizeOverLife = Curve::Linear(0, 1, 1, 0);
    p.GetTransform().SetPosition({3, 1, 2});
    PropertySet tint;
    tint.SetColor("_Color", {0, 1, 1, 1});
    p.SetPropertyBlock(tint);
    Frame(14);
    recorder.Clear();
    Frame();  // about half of the life
    auto draws = recorder.DrawsOf("cam");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->InstanceCount, 4);
    EXPECT_FALSE(draws[0]->HasKeyword("SHADOWS_ON"));
    EXPECT_EQ(draws[0]->Values.GetColor("_Color"), glm::vec4(0, 1, 1, 1));
    const InstanceData& d = draws[0]->Instances[0];
    const float life = 14.0f / 30.0f;  // aged in 14 of the 15 frames: emitted after the first update's ageing
    EXPECT_NEAR(d.Data.x, life, 1e-4f);
    EXPECT_NEAR(d.Color.a, 1 - life, 1e-4f);
    EXPECT_NEAR(d.Color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(d.Row0.x, 2.0f * (1 - life), 1e-4f);
    EXPECT_EQ(d.Position(), glm::vec3(3, 1, 2));
}

TEST_F(ParticlesTest, TheScalerScalesFromTheAuthoredValuesEveryTime) {
    Entity& root = S().CreateEntity("explosion");
    ParticleSystem& a = root.AddComponent<ParticleSystem>();
    Entity& child = S().CreateEntity("sparks", &root.GetTransform());
    ParticleSystem& b = child.AddComponent<ParticleSystem>();
    a.SizeMin = 1, a.SizeMax = 2, a.SpeedMin = 3, a.ShapeRadius = 0.5f;
    b.SizeMin = 0.1f, b.Gravity = {0, -10, 0};
    ParticleScaler& scaler = root.AddComponent<ParticleScaler>();
    scaler.ReferenceRadius = 2;
    scaler.Init();
    scaler.SetScale(6);
    EXPECT_FLOAT_EQ(a.SizeMin, 3);
    EXPECT_FLOAT_EQ(a.SizeMax, 6);
    EXPECT_FLOAT_EQ(a.SpeedMin, 9);
    EXPECT_FLOAT_EQ(a.ShapeRadius, 1.5f);
    EXPECT_FLOAT_EQ(b.SizeMin, 0.3f);
    EXPECT_FLOAT_EQ(b.Gravity.y, -30);
    scaler.Init();  // a reused effect: initialised again, scaled again
    scaler.SetScale(1);
    EXPECT_FLOAT_EQ(a.SizeMin, 0.5f);
    EXPECT_FLOAT_EQ(b.SizeMin, 0.05f);
    // A clone scales its own systems, from its own authored values.
    Entity& copy = S().Instantiate(root);
    copy.GetComponent<ParticleScaler>()->SetScale(4);
    EXPECT_FLOAT_EQ(copy.GetComponent<ParticleSystem>()->SizeMin, 1.0f);
    EXPECT_FLOAT_EQ(a.SizeMin, 0.5f);
}

}  // namespace
}  // namespace vesk::test
