#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "fake_character.h"
#include "platform/base/random.h"
#include "skills/forward_spawn.h"
#include "skills/linear_movement.h"
#include "skills/no_movement.h"
#include "skills/orbital_movement.h"
#include "skills/radial_spawn.h"
#include "skills/random_walk_movement.h"
#include "skills/rotational_spawn.h"
#include "skills/sinusoidal_movement.h"

namespace vesk {
namespace {

using test::FakeCharacter;
constexpr float kPi = 3.14159265f;

TEST(Movement, LinearSineAndStill) {
    CharacterStats stats;
    LinearMovement line(glm::vec3(1, 2, 3), glm::vec3(1, 0, 0), 4);
    line.Update(0.5f, stats);
    EXPECT_NEAR(glm::length(line.Position() - glm::vec3(3, 2, 3)), 0, 1e-5f);

    // A quarter cycle at 1.5 cycles per second is 1/6 s: the full amplitude to the right of the line.
    SinusoidalMovement wave(glm::vec3(0.0f), glm::vec3(0, 0, 1), 1, 1.5f, 6);
    wave.Update(1.0f / 6.0f, stats);
    const glm::vec3 right = glm::cross(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::length(wave.Position() - (glm::vec3(0, 0, 1) + right)), 0, 1e-4f);
    EXPECT_EQ(wave.Forward(), glm::vec3(0, 0, 1));
    wave.Update(1.0f / 6.0f, stats);  // half a cycle: back on the line
    EXPECT_NEAR(glm::length(wave.Position() - glm::vec3(0, 0, 2)), 0, 1e-4f);

    NoMovement still(glm::vec3(5, 0, 5), glm::vec3(1, 0, 0));
    still.Update(1, stats);
    EXPECT_EQ(still.Position(), glm::vec3(5, 0, 5));
}

TEST(Movement, OrbitFollowsItsOwnerSpiralsOutAndKeepsUnderItsTurnLimit) {
    FakeCharacter owner;
    owner.position = glm::vec3(10, 0, 10);
    OrbitalMovement orbit(&owner, 1, 1, 0.5f, 100);
    EXPECT_NEAR(glm::length(orbit.Position() - glm::vec3(11, 0, 10)), 0, 1e-5f);  // valid at once
    for (int i = 0; i < 60; ++i) orbit.Update(1.0f / 30.0f, owner.stats);
    EXPECT_NEAR(orbit.ModifiedRadius(), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(orbit.Position() - owner.position), 2.0f, 1e-4f);
    // The facing is the tangent.
    EXPECT_NEAR(glm::dot(orbit.Forward(), orbit.Position() - owner.position), 0, 1e-4f);

    owner.position = glm::vec3(0.0f);
    OrbitalMovement capped(&owner, 1, 0.01f, 0, 3);  // would turn 100 times a second, capped at 3 rad/s
    capped.Update(0.1f, owner.stats);
    EXPECT_NEAR(capped.Angle(), 0.3f, 1e-5f);
    for (int i = 0; i < 30; ++i) capped.Update(0.1f, owner.stats);
    EXPECT_LE(capped.Angle(), 2 * kPi);
}

TEST(Movement, RandomWalkWandersAroundItsTargetCharacter) {
    Random::Engine().Seed(3);
    FakeCharacter hero;
    hero.position = glm::vec3(100, 0, 100);
    RandomWalkMovement walk(glm::vec3(0.0f), glm::vec3(0, 0, 1), 20, &hero);
    EXPECT_LE(glm::length(walk.Target()), 15.0f);  // the first point lies around the start
    int retargets = 0;
    glm::vec3 last = walk.Target();
    for (int i = 0; i < 3000; ++i) {
        walk.Update(1.0f / 30.0f, hero.stats);
        if (walk.Target() != last) {
            ++retargets;
            last = walk.Target();
            EXPECT_LE(glm::length(last - hero.position), 15.0f + 1e-3f);
        }
    }
    EXPECT_GT(retargets, 5);
    EXPECT_LT(glm::length(walk.Position() - hero.position), 40.0f);  // it stays near the hero
}

TEST(Movement, PooledMovementsGoBackToTheirPool) {
    auto& pool = ObjectPoolGroup::Instance().GetPool<LinearMovement>();
    const int lent = pool.LentCount();
    LinearMovement* m = LinearMovement::Create(glm::vec3(0.0f), glm::vec3(1, 0, 0), 1);
    EXPECT_EQ(pool.LentCount(), lent + 1);
    m->Release();
    EXPECT_EQ(pool.LentCount(), lent);
    LinearMovement own;  // not from a pool: Release leaves it alone
    own.Release();
    EXPECT_EQ(pool.LentCount(), lent);
}

// Skills sharing a movement type are made together when a run starts: their shares must add up,
// and a share given up must stop counting, or every run would grow the pool.
TEST(Movement, ReservationsHeldTogetherAddUpAndAreGivenBack) {
    auto& pool = ObjectPoolGroup::Instance().GetPool<SinusoidalMovement>();
    const int made = pool.MadeCount();
    {
        MovementReservation a = SinusoidalMovement::Reservation(10);
        MovementReservation b = SinusoidalMovement::Reservation(15);
        EXPECT_GE(pool.FreeCount(), 25);
        EXPECT_EQ(pool.LentCount(), 0);
        MovementReservation moved = std::move(a);
        EXPECT_EQ(moved.Count(), 10);
        EXPECT_EQ(a.Count(), 0);
    }
    const int afterFirst = pool.MadeCount();
    EXPECT_GE(afterFirst, made + 25);
    {
        MovementReservation again = SinusoidalMovement::Reservation(25);  // a second run's skills
        EXPECT_EQ(pool.MadeCount(), afterFirst);
    }
}

TEST(SpawnGenerators, RadialSpreadsEachBurstAndCountsOnAcrossBursts) {
    FakeCharacter owner;
    owner.position = glm::vec3(1, 0, 2);
    auto stats = std::make_shared<ActiveSkillStats>();
    (*stats)[ActiveSkillStatType::SpawnCount] = 4;
    RadialSpawn radial(&owner, stats);
    const glm::vec3 expected[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (const glm::vec3& e : expected) {
        glm::vec3 pos, dir;
        radial.Generate(pos, dir);
        EXPECT_EQ(pos, owner.position);
        EXPECT_NEAR(glm::length(dir - e), 0, 1e-5f);
    }
    // Index 1 after five shots; with three per burst it continues at 1 of 3: 120 degrees.
    (*stats)[ActiveSkillStatType::SpawnCount] = 3;
    glm::vec3 pos, dir;
    radial.Generate(pos, dir);
    EXPECT_NEAR(std::atan2(dir.z, dir.x), 2 * kPi / 3, 1e-5f);
    EXPECT_EQ(radial.RadialIndex(), 2);
    (*stats)[ActiveSkillStatType::SpawnCount] = 0;
    radial.Generate(pos, dir);
    EXPECT_NEAR(glm::length(dir - glm::vec3(1, 0, 0)), 0, 1e-5f);
}

TEST(SpawnGenerators, ForwardShotsLeaveAlongTheFacingWithinTheSidewaysSpread) {
    Random::Engine().Seed(9);
    FakeCharacter owner;
    owner.position = glm::vec3(5, 0, 5);
    owner.forward = glm::vec3(1, 0, 0);
    ForwardSpawn spawn(&owner, 3);
    float minOffset = 10, maxOffset = -10;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 pos, dir;
        spawn.Generate(pos, dir);
        EXPECT_EQ(dir, owner.forward);
        const glm::vec3 offset = pos - owner.position;
        EXPECT_NEAR(offset.x, 0, 1e-5f);  // only sideways
        minOffset = std::min(minOffset, offset.z);
        maxOffset = std::max(maxOffset, offset.z);
    }
    EXPECT_GE(minOffset, -1.5f);
    EXPECT_LE(maxOffset, 1.5f);
    EXPECT_LT(minOffset, -1.0f);
    EXPECT_GT(maxOffset, 1.0f);
}

TEST(SpawnGenerators, RotationalTurnsOncePerPeriod) {
    FakeCharacter owner;
    RotationalSpawn spawn(&owner, 2);
    spawn.Update(0.5f, owner.stats);  // a quarter turn
    glm::vec3 pos, dir;
    spawn.Generate(pos, dir);
    EXPECT_NEAR(glm::length(dir - glm::vec3(0, 0, 1)), 0, 1e-5f);
    for (int i = 0; i < 7; ++i) spawn.Update(0.5f, owner.stats);
    EXPECT_LE(spawn.RotationValue(), 2 * kPi);
    EXPECT_GE(spawn.RotationValue(), 0);

    // A long frame of many turns lands where the turns say: 10.25 s at 2 s per turn is 5 1/8 turns.
    RotationalSpawn fresh(&owner, 2);
    fresh.Update(10.25f, owner.stats);
    EXPECT_NEAR(fresh.RotationValue(), kPi / 4, 1e-4f);
    // A period of 0 turns infinitely fast; the angle must still come back (it used to spin forever).
    RotationalSpawn stuck(&owner, 0);
    stuck.Update(0.1f, owner.stats);
    EXPECT_EQ(stuck.RotationValue(), 0.0f);
    OrbitalMovement orbit(&owner, 1, 0, 0, std::numeric_limits<float>::infinity());
    orbit.Update(0.1f, owner.stats);
    EXPECT_GE(orbit.Angle(), 0.0f);
    EXPECT_LE(orbit.Angle(), 2 * kPi);
}

}  // namespace
}  // namespace vesk
