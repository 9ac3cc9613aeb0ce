// The soft-body step of one group: bonds, weak-link boost, colour attenuation, damping of escaping
// blobs, absorption of a crowded group's innermost blob, and the velocity shaping.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "blob_fixture.h"
#include "blobs/blob_group_manager.h"
#include "blobs/blob_simulation_group.h"

namespace vesk::test {
namespace {

class SimulationGroupTest : public BlobScene {
protected:
    void SetUp() override { Frame(); }  // a frame sets the fixed step length to 1/30
    BlobSimulationGroup& Group(const std::vector<BlobScript*>& blobs) {
        group.OnAllocated();
        group.Init(10, 2, 4, 10, 10, false, 0.5f);
        for (BlobScript* b : blobs) group.AddBlob(b->Body(), b);
        return group;
    }
    static glm::vec3 Force(const BlobScript* b) { return b->Body()->PendingForce(); }

    BlobSimulationGroup group;
};

TEST_F(SimulationGroupTest, ABondPullsStretchedBlobsTogetherAndPushesCrowdedOnesApart) {
    // Rest length 2: at twice it the bond pulls, at half it pushes, beyond the bond distance it
    // does nothing. One bond each, so the ×5 weak-link boost applies: 0.6..1.4 × 5.
    struct Case {
        float distance;
        int sign;  // of the force on a along +x (towards b)
    } cases[] = {{4.0f, +1}, {3.0f, +1}, {1.0f, -1}, {4.01f, 0}, {2.0f, 0}};
    for (const Case& c : cases) {
        BlobScript& a = MakeBlob({0, 0, 0});
        BlobScript& b = MakeBlob({c.distance, 0, 0});
        Group({&a, &b}).FixedStep();
        const glm::vec3 fa = Force(&a), fb = Force(&b);
        SCOPED_TRACE(c.distance);
        if (c.sign == 0) {
            EXPECT_NEAR(glm::length(fa), 0.0f, 1e-5f);
        } else {
            EXPECT_EQ(fa.x > 0 ? 1 : -1, c.sign);
            EXPECT_NEAR(fa.x, -fb.x, 1e-5f);
            EXPECT_GE(std::abs(fa.x), 0.6f * 5 - 1e-4f);
            EXPECT_LE(std::abs(fa.x), 1.4f * 5 + 1e-4f);
        }
        a.GetEntity().Destroy();
        b.GetEntity().Destroy();
        Frame();
    }
}

TEST_F(SimulationGroupTest, DifferentColoursPullLessButPushAsHard) {
    // Same seed, same random factor: the only difference is the colour attenuation
    // 1 − (√2/√3) × (1 − 0.5) ≈ 0.592 on a pull.
    for (float distance : {3.0f, 1.0f}) {
        Random::Engine().Seed(7);
        BlobScript& a = MakeBlob({0, 0, 0}, {1, 0, 0, 1});
        BlobScript& b = MakeBlob({distance, 0, 0}, {1, 0, 0, 1});
        Group({&a, &b}).FixedStep();
        const float same = Force(&a).x;
        Random::Engine().Seed(7);
        BlobScript& c = MakeBlob({0, 0, 10}, {1, 0, 0, 1});
        BlobScript& d = MakeBlob({distance, 0, 10}, {0, 1, 0, 1});
        Group({&c, &d}).FixedStep();
        const float mixed = Force(&c).x;
        const float expected = distance > 2 ? 1 - std::sqrt(2.0f) / std::sqrt(3.0f) * 0.5f : 1.0f;
        EXPECT_NEAR(mixed / same, expected, 1e-4f) << distance;
    }
}

TEST_F(SimulationGroupTest, WeakLinksAreBoostedAndDestroyedBlobsFeelATenth) {
    // A centre blob bonded to neighbours 3 away (the neighbours are ≥ 4.24 apart: no bonds among
    // them). With 3 bonds its pulls stay as they are; with 2 they are boosted ×5; a neighbour with
    // one bond is always boosted. The first random factor belongs to the centre–east pair.
    for (bool withSouth : {true, false}) {
        Random::Engine().Seed(3);
        const float r1 = Random(3).Range(0.6f, 1.4f);
        BlobScript& center = MakeBlob({0, 0, 0});
        BlobScript& east = MakeBlob({3, 0, 0});
        BlobScript& north = MakeBlob({0, 0, 3});
        std::vector<BlobScript*> blobs{&center, &east, &north};
        if (withSouth) blobs.push_back(&MakeBlob({0, 0, -3}));
        Group(blobs).FixedStep();
        EXPECT_NEAR(Force(&center).x, withSouth ? r1 : 5 * r1, 1e-4f);
        EXPECT_NEAR(Force(&east).x, -5 * r1, 1e-4f);
        for (BlobScript* b : blobs) b->GetEntity().Destroy();
        Frame();
    }

    Random::Engine().Seed(5);
    BlobScript& a = MakeBlob({20, 0, 0});
    BlobScript& b = MakeBlob({23, 0, 0});
    Group({&a, &b}).FixedStep();
    const float alive = Force(&a).x;
    Random::Engine().Seed(5);
    BlobScript& c = MakeBlob({40, 0, 0});
    BlobScript& d = MakeBlob({43, 0, 0});
    c.Destroyed = true;
    Group({&c, &d}).FixedStep();
    EXPECT_NEAR(Force(&c).x, alive * 0.1f, 1e-5f);
    EXPECT_NEAR(Force(&d).x, -alive, 1e-5f);
}

TEST_F(SimulationGroupTest, BlobsMovingAwayFromTheCentreLoseTheOutwardPartOfTheirVelocity) {
    BlobScript& a = MakeBlob({-1, 0, 0});
    BlobScript& b = MakeBlob({1, 0, 0});
    a.Body()->SetVelocity({-5, 0, 3});  // outwards along -x, sideways along z
    b.Body()->SetVelocity({-5, 0, 0});  // inwards
    BlobSimulationGroup& g = Group({&a, &b});
    g.InternalVelocityDampingPercent = 0;  // keep only the escape damping in view
    g.AvgVelocityDampingPercent = 0;
    g.FixedStep();
    // a: outward part 5 → 4.5 (10 %), sideways part kept; b moves inwards and is untouched.
    const glm::vec3 va = a.Body()->Velocity(), vb = b.Body()->Velocity();
    EXPECT_NEAR(va.x, -4.5f, 1e-4f);
    EXPECT_NEAR(va.z, 3.0f, 1e-4f);
    EXPECT_NEAR(vb.x, -5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a.TmpPrevDistanceToCenter, 1.0f);
}

TEST_F(SimulationGroupTest, ACrowdedGroupAbsorbsItsInnermostBlobAndKeepsItsVolume) {
    BlobGroupManager& manager = S().CreateEntity("manager").AddComponent<BlobGroupManager>();
    manager.FillRateThreshold = 1;
    // Nine blobs of radius 1 within 0.5 of the centre: fill = 9 / (avg + 1)³ > 1.
    std::vector<BlobScript*> blobs;
    blobs.push_back(&MakeBlob({0.05f, 0, 0}));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        blobs.push_back(&MakeBlob({0.5f * std::cos(a), 0, 0.5f * std::sin(a)}));
    }
    auto volume = [&](bool skipAbsorbed) {
        float v = 0;
        for (BlobScript* b : blobs)
            if (!(skipAbsorbed && b->ToBeDestroyed)) v += b->Radius * b->Radius * b->Radius;
        return v;
    };
    const float before = volume(false);
    BlobSimulationGroup& g = Group(blobs);
    g.Manager = &manager;
    g.FixedStep();
    int absorbed = 0;
    for (BlobScript* b : blobs) absorbed += b->ToBeDestroyed;
    ASSERT_EQ(absorbed, 1);
    EXPECT_TRUE(blobs[0]->ToBeDestroyed);  // the one nearest the centre
    EXPECT_NEAR(volume(true), before, 1e-3f);
    EXPECT_GT(blobs[1]->Radius, 1.0f);

    // A loose group is left alone.
    BlobScript& p = MakeBlob({30, 0, 0});
    BlobScript& q = MakeBlob({33, 0, 0});
    BlobSimulationGroup& loose = Group({&p, &q});
    loose.Manager = &manager;
    loose.FixedStep();
    EXPECT_FALSE(p.ToBeDestroyed || q.ToBeDestroyed);
}

TEST_F(SimulationGroupTest, GroundedGroupsAreDampedAirborneOnesAreNotAndBothAreCapped) {
    // Two blobs at rest distance moving along z together (no spring, no escape, no internal
    // spread): only the average damping (grounded) and the speed cap (10) act.
    struct Case {
        float speed;
        bool grounded;
        float expected;
    } cases[] = {{8, true, 7.2f}, {8, false, 8}, {30, true, 10}, {30, false, 10}};
    float x = 0;
    for (const Case& c : cases) {
        BlobScript& a = MakeBlob({x, 0, 0});
        BlobScript& b = MakeBlob({x + 2, 0, 0});
        x += 10;
        a.TouchingGround = b.TouchingGround = c.grounded;
        a.Body()->SetVelocity({0, 2, c.speed});
        b.Body()->SetVelocity({0, 2, c.speed});
        Group({&a, &b}).FixedStep();
        const glm::vec3 v = a.Body()->Velocity();
        EXPECT_NEAR(v.z, c.expected, 1e-3f) << c.speed << (c.grounded ? " grounded" : " airborne");
        EXPECT_NEAR(v.y, 2.0f, 1e-3f);  // the vertical part is never damped
    }
}

TEST_F(SimulationGroupTest, SteeringRollsAndDrivesWithMoreForceOnTheGround) {
    auto drive = [&](bool grounded, bool ice) {
        BlobScript& a = MakeBlob({0, 0, 0});
        a.TouchingGround = grounded;
        a.OnIce = ice;
        BlobSimulationGroup& g = Group({&a});
        g.SetMovementForceDir({1, 0, 0});
        g.FixedStep();
        const glm::vec3 f = Force(&a);
        a.GetEntity().Destroy();
        return f;
    };
    // One blob at the centre: no rolling (zero offset), driving 2 × 10 × ground factor.
    EXPECT_NEAR(drive(true, false).x, 20.0f, 1e-3f);
    EXPECT_NEAR(drive(false, false).x, 4.0f, 1e-3f);
    EXPECT_NEAR(drive(true, true).x, 4.0f, 1e-3f);  // on ice at rest: (1 − 0)² × 0.2
    // Zero steering gives no side vector and no force.
    BlobScript& b = MakeBlob({0, 0, 0});
    b.TouchingGround = true;
    Group({&b}).FixedStep();
    EXPECT_NEAR(glm::length(Force(&b)), 0.0f, 1e-6f);
}

TEST_F(SimulationGroupTest, ScaledBlobsScaleTheirBondsWithTheSquareOfTheRadiusRatio) {
    BlobScript& a = MakeBlob({0, 0, 0});
    a.SetRadius(2, false);
    EXPECT_FLOAT_EQ(a.Params.SpringConstant, 40.0f);
    EXPECT_FLOAT_EQ(a.Params.BondFormingDistance, 16.0f);
    EXPECT_FLOAT_EQ(a.Params.SpringRestLength, 8.0f);
    EXPECT_FLOAT_EQ(a.VisualRadius(), 4.0f);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalScale().x, 2.0f);
}

TEST(SimulationGroupDamping, PercentIsTheShareLostPerStep) {
    EXPECT_FLOAT_EQ(BlobSimulationGroup::PercentToNormalizedDamping(10), 0.9f);
    EXPECT_FLOAT_EQ(BlobSimulationGroup::PercentToNormalizedDamping(150), 0.0f);
    EXPECT_FLOAT_EQ(BlobSimulationGroup::PercentToNormalizedDamping(-20), 1.0f);
}

}  // namespace
}  // namespace vesk::test
