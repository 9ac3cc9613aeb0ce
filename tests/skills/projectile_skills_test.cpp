/*
 * Fires the fireball, wand and knife skills in a running scene, and checks the level tables and
 * damage totals on plain objects. The fixture supplies two-level knife definitions and reads
 * flight directions off the world's projectile list. A typical test gives the player a skill,
 * steps the game clock past the first shot and looks at what was spawned. Damage is followed from
 * a knife's hit to the total kept for its skill, which is logged when the player dies.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "skill_scene_fixture.h"
#include "skills/damage_debugger.h"
#include "skills/fireball_skill_info.h"
#include "skills/i_movement_component.h"
#include "skills/knife_throwing.h"
#include "skills/knife_throwing_info.h"
#include "skills/linear_movement.h"
#include "skills/magic_wand_skill_info.h"
#include "skills/projectile.h"
#include "skills/random_walk_movement.h"
#include "skills/sinusoidal_movement.h"
#include "skills/throwing_weapon_hit_capturer.h"

namespace vesk {
namespace {

class ProjectileSkillTest : public test::SkillSceneFixture {
protected:
    // Level 0 gets the given count, 10 damage, speed 20 and no pass-through; level 1 gets one
    // knife more, 20 damage, speed 25 and one pass-through. Each call adds a separate definition,
    // so a test that needs to upgrade a skill must keep the returned reference and take it again.
    KnifeThrowingInfo& Knife(int count, float cooldown, MovementType type = MovementType::Straight,
                             const std::string& templateName = "Knife") {
        auto& k = definitions->AddComponent<KnifeThrowingInfo>();
        k.DamageForLevels = {10, 20};
        k.SpeedPerLevel = {20, 25};
        k.CountPerLevel = {static_cast<float>(count), static_cast<float>(count + 1)};
        k.CooldownPerLevel = {cooldown, cooldown};
        // Needs an entry for every level that is used, because CreateStatForLevel throws when this
        // table is too short.
        k.PenetrationAmount = {0, 1};
        k.MovementType = type;
        k.ProjectileTemplate = MakeProjectileTemplate(templateName);
        return k;
    }
    /// The flight directions of the projectiles alive now, oldest first.
    std::vector<glm::vec3> Directions() const {
        // Retired projectiles drop out of the world's list, so an index into the result is good
        // only until the next step.
        std::vector<glm::vec3> out;
        for (int i = 0; i < world->Projectiles().Count(); ++i)
            out.push_back(world->Projectiles()[i]->Movement()->Forward());
        return out;
    }
    // Measures the distance between the two vectors, so it serves for positions as well as for
    // unit directions.
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-3f; }
};

TEST_F(ProjectileSkillTest, ANewSkillFiresHalfASecondAfterItIsTaken) {
    ASSERT_TRUE(player->AddOrUpgradeSkill(Knife(1, 3.0f)));
    StepSeconds(0.4f);
    EXPECT_EQ(world->Projectiles().Count(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(world->Projectiles().Count(), 1);
    StepSeconds(2.0f);  // the next burst only a full cooldown later
    // Zero here needs two things: the first knife, fired at about 0.5 s, has ended by 2.6 s, and
    // the second burst, due at about 3.5 s, has not begun.
    EXPECT_EQ(world->Projectiles().Count(), 0);
}

TEST_F(ProjectileSkillTest, FireballsAimAtAnEnemyInRangeOrFlyAlongWorldForward) {
    auto& f = definitions->AddComponent<FireballSkillInfo>();
    f.DamageForLevel = {10};
    f.SpeedForLevel = {10};
    f.CooldownForLevel = {1};
    f.BlastRadiusForLevel = {2};
    f.ProjectileCountForLevel = {1};
    f.FireballProjectileTemplate = MakeProjectileTemplate("Fireball");
    // Turning the hero to +x tells the two possible fallbacks apart: a shot along the facing would
    // give (1, 0, 0), one along world forward gives (0, 0, 1).
    player->GetTransform().SetRotation(Transform::LookRotation(glm::vec3(1, 0, 0)));
    Spawn(enemyTemplate, glm::vec3(0, 0, -40), nullptr);  // beyond the range of 30

    ASSERT_TRUE(player->AddOrUpgradeSkill(f));
    StepSeconds(0.55f);
    ASSERT_EQ(Directions().size(), 1u);
    EXPECT_TRUE(Near(Directions()[0], glm::vec3(0, 0, 1)));  // not the hero's facing

    // This enemy is 20 away, within the range of 30. With a cooldown of 1 s the second fireball
    // leaves at about 1.5 s, just inside the 1.55 s stepped in total.
    Spawn(enemyTemplate, glm::vec3(-20, 0, 0), nullptr);
    StepSeconds(1.0f);
    const auto dirs = Directions();
    ASSERT_FALSE(dirs.empty());
    // The newest shot is last in the list, so back() picks it whether or not the first fireball is
    // still flying.
    EXPECT_TRUE(Near(dirs.back(), glm::vec3(-1, 0, 0)));
}

TEST_F(ProjectileSkillTest, WandShotsOfOneBurstEachTakeTheNearestLivingEnemy) {
    auto& w = definitions->AddComponent<MagicWandSkillInfo>();
    w.SpeedForLevel = {5};
    w.DamageForLevel = {1};
    // Long enough to keep a second burst out of the test, so both shots seen below belong to the
    // same one.
    w.CooldownForLevel = {10};
    w.ProjectileCountForLevel = {2};
    w.ProjectileTemplate = MakeProjectileTemplate("Bolt");
    // The two enemies stand on different axes, 20 away on +z and 30 away on +x, so the direction
    // of a shot tells which of them was chosen.
    EnemyScript& nearest = Spawn(enemyTemplate, glm::vec3(0, 0, 20), nullptr);
    Spawn(enemyTemplate, glm::vec3(30, 0, 0), nullptr);

    ASSERT_TRUE(player->AddOrUpgradeSkill(w));
    // The shots leave at about 0.5 s and 0.7 s. Stopping at 0.55 s and again at 0.75 s therefore
    // sees one bolt and then two.
    StepSeconds(0.55f);
    ASSERT_EQ(Directions().size(), 1u);
    EXPECT_TRUE(Near(Directions()[0], glm::vec3(0, 0, 1)));
    nearest.ApplyDamage(5000);  // dies before the second shot, 0.2 s later
    StepSeconds(0.2f);
    ASSERT_EQ(Directions().size(), 2u);
    EXPECT_TRUE(Near(Directions()[1], glm::vec3(1, 0, 0)));
}

TEST_F(ProjectileSkillTest, KnivesOfABurstLeaveAlongTheFacingFromScatteredPoints) {
    ASSERT_TRUE(player->AddOrUpgradeSkill(Knife(3, 5.0f)));
    std::vector<float> times, offsets;
    // The loop has to span the half-second wait and two gaps of 0.3 s, about 1.1 s in all. A much
    // smaller kDt would need more frames.
    for (int frame = 0; frame < 40; ++frame) {
        // A rise in the count marks a new knife. This holds only while no knife retires in the
        // step that makes another, since the count would then stay level.
        const int before = world->Projectiles().Count();
        Step();
        if (world->Projectiles().Count() > before) {
            Projectile* p = world->Projectiles()[world->Projectiles().Count() - 1];
            times.push_back(static_cast<float>(Time::GameTime()));
            offsets.push_back(p->Movement()->Position().x);  // sideways is x, as the hero faces +z
            EXPECT_TRUE(Near(p->Movement()->Forward(), glm::vec3(0, 0, 1)));
        }
    }
    ASSERT_EQ(times.size(), 3u);
    // Shots can only leave on a step, so a gap may be off by about one step; the tolerance of one
    // and a half allows for that.
    EXPECT_NEAR(times[1] - times[0], 0.3f, 1.5f * kDt);
    EXPECT_NEAR(times[2] - times[1], 0.3f, 1.5f * kDt);
    for (float o : offsets) EXPECT_LE(std::abs(o), 1.5f);
    EXPECT_NE(offsets[0], offsets[1]);
}

// Asks the skill for its movement directly instead of firing, so each path can be compared with a
// formula after time steps the test chooses.
TEST_F(ProjectileSkillTest, KnivesFlyByTheirMovementTypeAtTheOwnersModifiedSpeed) {
    CharacterStats fast = player->BaseStats;
    fast.Set(StatType::ProjectileSpeedMultiplier, 2);
    player->SetBaseStats(fast);
    // Keeps the hero about 141 units from the start of the flight, so a random target within 15 of
    // the one cannot also lie within 15 of the other.
    player->GetTransform().SetPosition(glm::vec3(100, 0, 100));
    const float speed = 20 * 2;  // the level-0 speed of the test knife, doubled by the hero
    const glm::vec3 from(0.0f), along(1, 0, 0);
    constexpr float kStep = 0.1f;

    for (MovementType type : {MovementType::Straight, MovementType::Sine, MovementType::RandomWalk}) {
        SCOPED_TRACE(static_cast<int>(type));
        ASSERT_TRUE(
            player->AddOrUpgradeSkill(Knife(1, 5, type, "Knife" + std::to_string(static_cast<int>(type)))));
        auto* knife = dynamic_cast<KnifeThrowing*>(player->ActiveSkills().back().get());
        ASSERT_NE(knife, nullptr);
        IMovementComponent* m = knife->BuildMovementComponent(from, along);
        switch (type) {
            case MovementType::Straight:
                ASSERT_NE(dynamic_cast<LinearMovement*>(m), nullptr);
                m->Update(kStep, player->Stats());
                // At a speed of 40, a step of 0.1 s must end 4 units along x.
                EXPECT_TRUE(Near(m->Position(), along * speed * kStep));
                break;
            case MovementType::Sine: {
                ASSERT_NE(dynamic_cast<SinusoidalMovement*>(m), nullptr);
                // Amplitude 1 at 1.5 cycles per second: a quarter cycle (1/6 s) is a full unit aside.
                m->Update(1.0f / 6.0f, player->Stats());
                // For a flight along +x the cross product is +z, so the expected point is 40 / 6,
                // about 6.67, along x and 1 along z.
                const glm::vec3 aside = glm::cross(along, glm::vec3(0, 1, 0));
                EXPECT_NEAR(glm::length(m->Position() - (along * speed / 6.0f + aside)), 0, 1e-3f);
                break;
            }
            case MovementType::RandomWalk: {
                auto* walk = dynamic_cast<RandomWalkMovement*>(m);
                ASSERT_NE(walk, nullptr);
                EXPECT_LE(glm::length(walk->Target() - from), 15.0f);  // the first point around the start
                const glm::vec3 first = walk->Target();
                glm::vec3 last = m->Position();
                // The target changes when the walk reaches it. The cap of 200 steps allows 800
                // units of flight against at most 15 to the first target, so running out means it
                // was never reached. Every step must cover the full 4 units, including the one
                // that arrives.
                for (int i = 0; i < 200 && walk->Target() == first; ++i) {
                    m->Update(kStep, player->Stats());
                    EXPECT_NEAR(glm::length(m->Position() - last), speed * kStep, 1e-3f);
                    last = m->Position();
                }
                ASSERT_NE(walk->Target(), first);
                EXPECT_LE(glm::length(walk->Target() - player->Position()), 15.0f + 1e-3f);  // then the hero
                break;
            }
        }
        // No projectile took this movement over, so the test has to give it back itself. Removing
        // the skill then leaves the next round's knife as the only entry in the list.
        m->Release();
        player->RemoveSkills();
    }
}

TEST_F(ProjectileSkillTest, AKnifeOfAnUnknownMovementTypeFailsOnItsFirstShotAndLeavesNoHalfMadeKnife) {
    // The cast yields a value for which the skill has no movement to build, which is what makes
    // the shot throw.
    KnifeThrowingInfo& k = Knife(1, 1.0f, static_cast<MovementType>(7));
    // A knife that would blast on time-out or on contact needs the stats the failed shot never gave.
    Projectile& t = *TemplateStore::Current().Get(k.ProjectileTemplate).GetComponent<Projectile>();
    t.ExplodeOnTimeOut = true;
    t.ExplodeOnHit = true;
    t.DestroyTime = 0.05f;
    ASSERT_TRUE(player->AddOrUpgradeSkill(k));
    IActiveSkill& skill = *player->ActiveSkills()[0];
    // Skips the first wait, so the direct Update below fires at once and its exception reaches
    // EXPECT_THROW instead of passing through a world step.
    skill.SetRemainingCooldown(0);
    EXPECT_THROW(skill.Update(kDt), ArgumentOutOfRangeError);
    // The projectile is already in the world's list when the movement fails, so it is still
    // counted; the cleared Alive flag keeps it out of play until later steps remove it.
    ASSERT_EQ(world->Projectiles().Count(), 1);
    EXPECT_FALSE(world->Projectiles()[0]->Alive);
    player->RemoveSkills();
    Spawn(enemyTemplate, glm::vec3(0.0f), nullptr);  // touching the spot where the knife was made
    // Also runs past the 0.05 s lifetime, so both ways to blast, contact and time-out, get their
    // chance.
    StepSeconds(0.2f);
    EXPECT_EQ(world->Projectiles().Count(), 0);  // handed back, never played
}

TEST_F(ProjectileSkillTest, ReleasedKnivesHitOnAfterTheSkillIsRemovedAndDamageIsCountedPerSkill) {
    auto& stats = scene->CreateEntity("stats").AddComponent<DamageDebugger>();
    EnemyScript& target = Spawn(enemyTemplate, glm::vec3(0, 0, 12), nullptr);
    ASSERT_TRUE(player->AddOrUpgradeSkill(Knife(1, 5.0f)));
    StepSeconds(0.55f);
    ASSERT_EQ(world->Projectiles().Count(), 1);
    player->RemoveSkills();
    EXPECT_TRUE(player->ActiveSkills().empty());
    // At speed 20 the 12 units take about 0.6 s, so the hit falls well within this second, after
    // the skill has gone.
    StepSeconds(1.0f);
    EXPECT_EQ(target.HpComponent()->Hp(), 990);
    ASSERT_EQ(stats.Totals().count("Knife"), 1u);
    EXPECT_FLOAT_EQ(stats.Totals().at("Knife"), 10);

    // Capturing must start before the fatal damage, as the player's death is what makes the totals
    // appear in the log.
    LogCapture log;
    player->ApplyDamage(1e6f);
    Step();
    EXPECT_TRUE(log.Contains("skill: Knife, damage: 10"));
}

TEST(DamageDebuggerTest, TotalsAddUpPerSkillAndLogWithEveryDigitAFloatHolds) {
    DamageDebugger d;
    // 1234000 + 567 is 1234567, which a float holds exactly but which has one digit more than a
    // stream prints by default. The Bolt event in between shows that totals are kept apart by
    // name.
    d.OnSkillDamageTaken(SkillDamageEvent("Wand", 1234000));
    d.OnSkillDamageTaken(SkillDamageEvent("Bolt", 0.5f));
    d.OnSkillDamageTaken(SkillDamageEvent("Wand", 567));
    LogCapture log;
    d.OnPlayerDeath(PlayerDeathEvent(nullptr));
    EXPECT_TRUE(log.Contains("skill: Wand, damage: 1234567"));  // not rounded to 1.23457e+06
    EXPECT_TRUE(log.Contains("skill: Bolt, damage: 0.5"));
}

TEST(SkillDefinitions, TablesFillTheirStatsAndTheReferenceTableSetsTheTopLevel) {
    FireballSkillInfo f;
    // Every entry differs, so a stat read from the wrong table gives a wrong number: level 1 must
    // yield the second entries 2, 5, 8, 11 and 14.
    f.DamageForLevel = {1, 2, 3};
    f.SpeedForLevel = {4, 5, 6};
    f.CooldownForLevel = {7, 8, 9};
    f.BlastRadiusForLevel = {10, 11, 12};
    f.ProjectileCountForLevel = {13, 14, 15};
    // Levels count from 0, so three entries make 2 the top level, and asking for level 3 below
    // throws.
    EXPECT_EQ(f.MaxLevel(), 2);
    const ActiveSkillStats s = f.CreateStatForLevel(1);
    EXPECT_EQ(s[ActiveSkillStatType::Damage], 2);
    EXPECT_EQ(s[ActiveSkillStatType::ProjectileSpeed], 5);
    EXPECT_EQ(s[ActiveSkillStatType::Cooldown], 8);
    EXPECT_EQ(s[ActiveSkillStatType::Radius], 11);
    EXPECT_EQ(s[ActiveSkillStatType::SpawnCount], 14);
    EXPECT_EQ(s[ActiveSkillStatType::PassThroughAmount], 0);  // not listed: 0
    EXPECT_THROW(f.CreateStatForLevel(3), IndexOutOfRangeError);

    MagicWandSkillInfo w;
    w.CooldownForLevel = {1, 1, 1, 1};
    w.SpeedForLevel = w.DamageForLevel = {1, 1, 1, 1};
    w.ProjectileCountForLevel = {1, 2, 3, 4};
    EXPECT_EQ(w.MaxLevel(), 3);
    EXPECT_EQ(w.CreateStatForLevel(3)[ActiveSkillStatType::SpawnCount], 4);

    KnifeThrowingInfo k;
    k.CooldownPerLevel = {1, 1};
    k.DamageForLevels = k.SpeedPerLevel = k.CountPerLevel = {1, 1};
    k.PenetrationAmount = {0, 2};
    EXPECT_EQ(k.MaxLevel(), 1);
    EXPECT_EQ(k.CreateStatForLevel(1)[ActiveSkillStatType::PassThroughAmount], 2);
    // One entry covers level 0 only. Level 1 must throw rather than fall back to 0 as a stat the
    // skill does not list would.
    k.PenetrationAmount = {0};
    EXPECT_THROW(k.CreateStatForLevel(1), IndexOutOfRangeError);
}

}  // namespace
}  // namespace vesk
