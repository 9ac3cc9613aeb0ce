// Crowd layers: the separation pass on its own (pairs found, pushes shared by mass, locked axes,
// a packed crowd that stays in place), and in a world (crowd bodies keep apart without pairs or
// contacts, keep the velocity they were given, yield to a kinematic hero, and still meet other
// layers).
#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

#include "physics_fixture.h"
#include "platform/base/alloc_counter.h"
#include "platform/physics/crowd_separation.h"

namespace vesk::test {
namespace {

using physics_detail::CrowdSeparation;

constexpr glm::vec3 kPlane{1.0f, 0.0f, 1.0f};

TEST(CrowdSeparation, PushesOverlappingPairsApartByTheirMasses) {
    struct Case {
        const char* name;
        glm::vec3 a, b;
        float inverseMassA, inverseMassB;
        glm::vec3 axesA;
        glm::vec3 expectA, expectB;
    };
    const Case cases[] = {
        {"equal masses share the push", {0, 0, 0}, {0.6f, 0, 0}, 1, 1, kPlane, {-0.2f, 0, 0}, {0.8f, 0, 0}},
        {"the lighter moves more", {0, 0, 0}, {0.6f, 0, 0}, 1, 3, kPlane, {-0.1f, 0, 0}, {0.9f, 0, 0}},
        {"an obstacle never moves", {0, 0, 0}, {0, 0, 0.6f}, 0, 1, glm::vec3(0), {0, 0, 0}, {0, 0, 1.0f}},
        {"a locked axis stays", {0, 0.3f, 0}, {0, 0, 0}, 1, 1, kPlane, {0, 0.3f, 0}, {0, -0.7f, 0}},
        {"apart already", {0, 0, 0}, {1.1f, 0, 0}, 1, 1, kPlane, {0, 0, 0}, {1.1f, 0, 0}},
    };
    CrowdSeparation s;
    s.Reserve(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Clear();
        s.Add(c.a, 0.5f, c.inverseMassA, c.axesA);
        s.Add(c.b, 0.5f, c.inverseMassB, glm::vec3(1.0f));
        s.Solve(40);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(s.Position(0)[k], c.expectA[k], 1e-3f);
            EXPECT_NEAR(s.Position(1)[k], c.expectB[k], 1e-3f);
        }
        EXPECT_NEAR(s.Offset(1).x, c.expectB.x - c.b.x, 1e-3f);
    }
}

TEST(CrowdSeparation, BodiesOnOneSpotAreSplit) {
    CrowdSeparation s;
    s.Add({2, 0, 2}, 0.5f, 1, kPlane);
    s.Add({2, 0, 2}, 0.5f, 1, kPlane);
    s.Solve(40);
    EXPECT_EQ(s.TouchingPairs(), 1);
    EXPECT_NEAR(glm::length(s.Position(1) - s.Position(0)), 1.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(s.Position(0).x));
}

TEST(CrowdSeparation, FindsEveryTouchingPairOfAScatteredCrowd) {
    // Negative and positive cells, mixed sizes, and a body far off (its cell beyond the grid's
    // usual range) beside one it touches.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-15.0f, 15.0f), size(0.3f, 0.9f);
    std::vector<glm::vec3> p;
    std::vector<float> r;
    for (int i = 0; i < 600; ++i) {
        p.push_back({at(rng), 0, at(rng)});
        r.push_back(size(rng));
    }
    p.push_back({3e9f, 0, -3e9f});
    r.push_back(0.5f);
    p.push_back({3e9f, 0, -3e9f});
    r.push_back(0.5f);
    CrowdSeparation s;
    for (std::size_t i = 0; i < p.size(); ++i) s.Add(p[i], r[i], 1, kPlane);
    s.Solve(0);
    int touching = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (glm::length(p[j] - p[i]) < r[i] + r[j]) ++touching;
    EXPECT_EQ(s.TouchingPairs(), touching);
    EXPECT_GT(touching, 300);
    for (int i = 0; i < s.Count(); ++i) ASSERT_EQ(s.Position(i), p[static_cast<std::size_t>(i)]);  // 0 passes
}

TEST(CrowdSeparation, ACrowdSteeredIntoItsCentreStaysPackedWithoutThrowingBodies) {
    // Every body walks at 3.6 m/s towards an obstacle in the middle, as a crowd piles on the hero.
    constexpr int kBodies = 1000;
    constexpr float kDt = 1.0f / 30.0f, kRadius = 0.5f;
    std::vector<glm::vec3> p(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        const float a = static_cast<float>(i) * 2.39996f, d = 6.0f + static_cast<float>(i % 40);
        p[static_cast<std::size_t>(i)] = {std::cos(a) * d, 0, std::sin(a) * d};
    }
    CrowdSeparation s;
    s.Reserve(kBodies + 1, 16 * kBodies);
    float largestStep = 0;
    std::uint64_t allocations = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const AllocScope scope;
        s.Clear();
        for (const glm::vec3& q : p) {
            const float d = glm::length(q);
            s.Add(q - q / d * std::min(3.6f * kDt, d), kRadius, 1, kPlane);
        }
        s.AddObstacle({0, 0, 0}, 0.55f);
        s.Solve();
        if (frame >= 10) allocations += scope.Delta();
        for (int i = 0; i < kBodies; ++i) {
            largestStep = std::max(largestStep, glm::length(s.Position(i) - p[static_cast<std::size_t>(i)]));
            p[static_cast<std::size_t>(i)] = s.Position(i);
        }
    }
    EXPECT_FALSE(s.OutgrewReserve());
    if (AllocCounter::Active()) {
        EXPECT_EQ(allocations, 0u);
    }
    // Nobody is thrown across the pile in a step (uncapped pushes throw bodies 2.4 m here).
    EXPECT_LT(largestStep, 1.5f);
    CrowdSeparation measure;
    for (const glm::vec3& q : p) measure.Add(q, kRadius, 1, kPlane);
    measure.Add({0, 0, 0}, 0.55f, 0, glm::vec3(0));
    measure.Solve(0);
    float mean = 0, deepest = 0;
    measure.Overlap(mean, deepest);
    EXPECT_LT(mean, 0.15f);
    // Packed, not scattered: most bodies touch a neighbour.
    EXPECT_GT(measure.TouchingPairs(), kBodies);
}

class CrowdWorldTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Layers::Current().SetCrowd(Enemy, true);
    }
    Entity& MakeEnemy(const std::string& name, const glm::vec3& at) {
        Entity& e = MakeBall(name, at);
        e.SetLayer(Enemy);
        e.GetComponent<Rigidbody>()->SetUseGravity(false);
        return e;
    }
};

TEST_F(CrowdWorldTest, CrowdBodiesKeepApartWithoutContactsAndKeepTheirOwnVelocity) {
    Entity& a = MakeEnemy("a", {-2, 0, 0});
    Entity& b = MakeEnemy("b", {2, 0, 0});
    Log(a);
    Log(b);
    Rigidbody& ra = *a.GetComponent<Rigidbody>();
    Rigidbody& rb = *b.GetComponent<Rigidbody>();
    for (int i = 0; i < 90; ++i) {
        ra.SetVelocity({2, 0, 0});
        rb.SetVelocity({-2, 0, 0});
        Step();
    }
    const float apart = glm::length(b.GetTransform().Position() - a.GetTransform().Position());
    EXPECT_GT(apart, 0.97f);
    EXPECT_LT(apart, 1.1f);
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(World().TouchingPairCount(), 1);
    // The push is not theirs to keep.
    EXPECT_NEAR(ra.Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb.Velocity().x, -2.0f, 1e-4f);

    // The same layer without the crowd flag pairs in the physics engine and is heard.
    Layers::Current().SetCrowd(Enemy, false);
    Entity& c = MakeEnemy("c", {0, 0, 3});
    Entity& d = MakeEnemy("d", {0, 0, 3.8f});
    Log(c);
    Step(2);
    EXPECT_EQ(CountOf("c:enter:d"), 1);
    (void)d;
}

TEST_F(CrowdWorldTest, TheCrowdYieldsToAKinematicHeroAndStillMeetsOtherLayers) {
    Entity& hero = MakeBall("hero", {0, 0, 0}, 0.55f);
    hero.SetLayer(Player);
    hero.GetComponent<Rigidbody>()->SetKinematic(true);
    Log(hero);
    Entity& e = MakeEnemy("e", {-3, 0, 0});
    Rigidbody& r = *e.GetComponent<Rigidbody>();
    Entity& knife = MakeBall("knife", {-6, 0, 0}, 0.2f, false);
    knife.SetLayer(Projectile);
    knife.GetComponent<SphereCollider>()->SetIsTrigger(true);
    Log(knife);
    for (int i = 0; i < 60; ++i) {
        r.SetVelocity({3, 0, 0});
        knife.GetTransform().SetPosition({-6.0f + 0.2f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_GE(CountOf("hero:enter:e"), 1);
    EXPECT_EQ(CountOf("knife:trigger-enter:e"), 1);
    EXPECT_EQ(hero.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_GT(glm::length(e.GetTransform().Position()), 1.0f);
}

}  // namespace
}  // namespace vesk::test
