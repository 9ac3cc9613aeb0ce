// Particle effects: emission, lifetimes, finishing and deactivating, colour and size over life as
// drawn, the renderer's list of systems, and the scaler used by the skills.
#include <algorithm>
#include <cstdint>
#include <vector>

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

// The renderer's list against a model of it: after any mix of adds, removes, deactivations and
// reactivations, each frame draws every listed system that has particles exactly once, in the
// order they were (last) added, and nothing that was taken off.
class ParticleListTest : public ParticlesTest {
protected:
    enum class Op { Add, Remove, Disable, Enable };
    struct Step {
        Op What;
        int System;
    };

    void Make(int count) {
        if (!camera) camera = &AddCamera("cam", 0, {0, 5, -10});
        for (int i = 0; i < count; ++i) {
            ParticleSystem& p = Effect();
            // One long-lived particle each, all in one place, so that the draws keep the queue's
            // order (equal distances) and each is told apart by its colour.
            p.Bursts = {{0.0f, 1}};
            p.Duration = 1000;
            p.LifetimeMin = p.LifetimeMax = 1000;
            p.SpeedMin = p.SpeedMax = 0;
            p.ShapeRadius = 0;
            p.StartColor = {static_cast<float>(i + 1), 0, 0, 1};
            p.ColorAtDeath = glm::vec4(1.0f);
            systems.push_back(&p);
            listed.push_back(i);
        }
        Frame();
    }
    ParticleRenderer& Renderer() { return S().GetService<ParticleRenderer>(); }
    void Apply(const Step& s) {
        ParticleSystem& p = *systems[static_cast<std::size_t>(s.System)];
        const auto at = std::find(listed.begin(), listed.end(), s.System);
        switch (s.What) {
            case Op::Add:
                Renderer().Add(&p);
                if (at == listed.end()) listed.push_back(s.System);
                break;
            case Op::Remove:
                Renderer().Remove(&p);
                if (at != listed.end()) listed.erase(at);
                break;
            case Op::Disable:
                // Only an active one hears it (an inactive one added by hand stays listed).
                if (p.GetEntity().ActiveSelf() && at != listed.end()) listed.erase(at);
                p.GetEntity().SetActive(false);
                break;
            case Op::Enable:
                // Only an inactive one is listed again (and plays again).
                if (!p.GetEntity().ActiveSelf() && at == listed.end()) listed.push_back(s.System);
                p.GetEntity().SetActive(true);
                break;
        }
    }
    /// The systems drawn in the last frame, by index, in order.
    std::vector<int> Drawn() {
        std::vector<int> out;
        for (const RecordedDraw* d : recorder.DrawsOf("cam"))
            if (d->MaterialRef == &mat && !d->Instances.empty())
                out.push_back(static_cast<int>(d->Instances[0].Color.r) - 1);
        return out;
    }
    /// The listed systems that have particles: an inactive one has none, so it is not drawn.
    std::vector<int> Expected() const {
        std::vector<int> out;
        for (int i : listed)
            if (systems[static_cast<std::size_t>(i)]->ParticleCount() > 0) out.push_back(i);
        return out;
    }
    void CheckFrame(const char* label) {
        recorder.Clear();
        Frame();
        EXPECT_EQ(Drawn(), Expected()) << label;
        EXPECT_EQ(Renderer().Count(), static_cast<int>(listed.size())) << label;
    }

    Camera* camera = nullptr;
    std::vector<ParticleSystem*> systems;
    std::vector<int> listed;
};

TEST_F(ParticleListTest, EveryListedSystemIsDrawnOnceInTheOrderItWasAdded) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    const std::vector<Case> cases = {
        {"removing the first, a middle and the last keeps the others' order",
         {{Op::Remove, 0}, {Op::Remove, 3}, {Op::Remove, 5}}},
        {"removed then added again in one frame: drawn once, last",
         {{Op::Remove, 2}, {Op::Add, 2}, {Op::Remove, 0}, {Op::Add, 0}}},
        {"added twice and removed twice: one entry, then none",
         {{Op::Add, 1}, {Op::Add, 1}, {Op::Remove, 4}, {Op::Remove, 4}}},
        {"an effect that ends and is handed out again goes last",
         {{Op::Disable, 1}, {Op::Disable, 3}, {Op::Enable, 1}, {Op::Enable, 3}}},
        {"deactivated after a removal, reactivated after an add",
         {{Op::Remove, 0}, {Op::Disable, 0}, {Op::Add, 2}, {Op::Enable, 0}, {Op::Disable, 5}}},
        {"everything off, then on in reverse order",
         {{Op::Disable, 0},
          {Op::Remove, 1},
          {Op::Disable, 2},
          {Op::Remove, 3},
          {Op::Disable, 4},
          {Op::Remove, 5},
          {Op::Add, 5},
          {Op::Enable, 4},
          {Op::Add, 3},
          {Op::Enable, 2},
          {Op::Add, 1},
          {Op::Enable, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        systems.clear();
        listed.clear();
        Make(6);
        for (const Step& s : c.Steps) Apply(s);
        CheckFrame(c.Name);
        // And once more with nothing changed: the holes closed without a change of order.
        CheckFrame(c.Name);
        for (ParticleSystem* p : systems) p->GetEntity().Destroy();
        Frame();
    }
}

TEST_F(ParticleListTest, ManyMixedAddsAndRemovesPastTheListsRoom) {
    // More systems than the list holds at first, and several hundred changes between some frames,
    // so that it fills up with holes, closes them and grows.
    constexpr int kSystems = 400;
    Make(kSystems);
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int round = 0; round < 12; ++round) {
        const int changes = round % 3 == 0 ? 700 : 40 + round * 7;
        for (int k = 0; k < changes; ++k) {
            const auto what = static_cast<Op>(next(4));
            Apply({what, static_cast<int>(next(kSystems))});
        }
        CheckFrame("after a round of changes");
    }
    // Off the list entirely: nothing is drawn.
    for (int i = 0; i < kSystems; ++i) Apply({i % 2 ? Op::Remove : Op::Disable, i});
    CheckFrame("all removed");
    EXPECT_TRUE(Drawn().empty());
    // Listed by hand while inactive, then destroyed: they leave the list with their entity.
    for (int i = 0; i < kSystems; i += 3) Apply({Op::Add, i});
    ASSERT_EQ(Renderer().Count(), static_cast<int>(listed.size()));
    ASSERT_GT(Renderer().Count(), 0);
    for (ParticleSystem* p : systems) p->GetEntity().Destroy();
    Frame();
    Frame();
    EXPECT_EQ(Renderer().Count(), 0);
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
