/*
 * Follows single projectiles from launch to retirement: contacts, the limit on hits, blasts,
 * lifetime and reuse. Each test makes a template, adjusts it, and fires a copy that is given its
 * movement, the skill's stats and the hit applier; stepping the world then moves it and delivers
 * its contacts. Results are read from the health enemies lose, the active effect clones and the
 * world's projectile list. The stats object is shared with the projectile in flight, so a change
 * to it counts at the next hit.
 */
#include <climits>
#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/game_fixture.h"
#include "characters/hit_applier.h"
#include "platform/fx/particle_scaler.h"
#include "platform/fx/particle_system.h"
#include "skills/linear_movement.h"
#include "skills/projectile.h"
#include "skills/throwing_weapon_hit_capturer.h"

namespace vesk {
namespace {

class ProjectileTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeEnemyTemplate("Grunt", enemyTemplate).MaxHp = 1000;
        hitFx = MakeEffectTemplate("HitFx");
        blastFx = MakeEffectTemplate("BlastFx");
        player = &MakePlayer(glm::vec3(0, 0, -50));
        Step();  // the hero's start-up gives it its stats
        MakeDriver();
        // The same object goes to the hit applier here and to each projectile in Fire, so tests
        // must change it in place rather than replace it.
        stats = std::make_shared<ActiveSkillStats>();
        (*stats)[ActiveSkillStatType::Damage] = 10;
        (*stats)[ActiveSkillStatType::Radius] = 3;
        hits = std::make_shared<HitApplier>(player, stats, handler, "Knife");
    }

    /// A projectile template whose trigger sits on a child with the hit capturer.
    Projectile& MakeProjectileTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        // Fire uses the template made last, so a test must make and adjust its template before it
        // fires.
        projectileTemplate = TemplateStore::Current().IdOf(name);
        Entity& child = TemplateStore::Current().CreateChild(t, "hitbox");
        child.SetLayer(Layer("Projectile"));
        child.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        child.AddComponent<ThrowingWeaponHitCapturer>();
        return t.AddComponent<Projectile>();
    }
    // Creation only places the projectile; Init hands it the movement, which starts from the same
    // point and goes back to its pool when the projectile retires. The object survives retirement,
    // but a later Fire may return the same one, so an old reference can come to mean a new shot.
    Projectile& Fire(const glm::vec3& from, const glm::vec3& dir, float speed) {
        Projectile* p = world->CreateProjectile(projectileTemplate, from, Transform::LookRotation(dir));
        p->Init(world.get(), player, stats, hits, LinearMovement::Create(from, dir, speed));
        return *p;
    }
    static int Lost(const EnemyScript& e) { return e.MaxHp - e.HpComponent()->Hp(); }

    int enemyTemplate = -1, projectileTemplate = -1, hitFx = -1, blastFx = -1;
    PlayerScript* player = nullptr;
    std::shared_ptr<ActiveSkillStats> stats;
    std::shared_ptr<HitApplier> hits;
};

TEST_F(ProjectileTest, PassThroughCountLimitsTheTargetsHit) {
    // The hits allowed are the pass-through count plus one: 2 gives 3. 1e9 gives 1000000001, which
    // still fits an int, while 1e10 does not and stops at INT_MAX. Both of these strike all five
    // enemies in the line.
    struct Case {
        float passThrough;
        int expectedRemaining;
        int expectedHits;
    };
    // Beyond the int range the count saturates rather than wrapping round to a negative one.
    const Case cases[] = {{0, 1, 1}, {2, 3, 3}, {1e9f, 1000000001, 5}, {1e10f, INT_MAX, 5}};
    for (const Case& c : cases) {
        // The expected counts all differ, so each case gets a template name of its own.
        MakeProjectileTemplate("Knife" + std::to_string(c.expectedRemaining));
        (*stats)[ActiveSkillStatType::PassThroughAmount] = c.passThrough;
        std::vector<EnemyScript*> line;
        for (int i = 0; i < 5; ++i)
            line.push_back(&Spawn(enemyTemplate, glm::vec3(3 + 2 * i, 0, 0), nullptr));
        Projectile& p = Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 15);
        EXPECT_EQ(p.RemainingHit(), c.expectedRemaining);
        // The enemies stand at x = 3, 5, 7, 9 and 11. At speed 15 the knife could cover 22.5 units
        // in this time, so only its hit count can stop it short of the last one.
        StepSeconds(1.5f);
        int hit = 0;
        for (EnemyScript* e : line) {
            if (Lost(*e) > 0) ++hit;
            EXPECT_TRUE(Lost(*e) == 0 || Lost(*e) == 10);  // each target once
            // Clears the line, so the next case meets five fresh enemies with no earlier damage.
            world->DestroyEnemy(e);
        }
        EXPECT_EQ(hit, c.expectedHits) << "pass-through " << c.passThrough;
        Step();
    }
}

TEST_F(ProjectileTest, ContactsWithWhatIsNoTargetNeitherUseUpHitsNorShowEffects) {
    MakeProjectileTemplate("Knife").HitParticle = hitFx;
    // A body in the path that the shooter does not count as a target.
    Entity& crate = scene->CreateEntity("crate");
    // The layer is the one enemies use, so the trigger does meet the crate, but the crate carries
    // no EnemyScript to be damaged.
    crate.SetLayer(Layer("Enemy"));
    crate.GetTransform().SetPosition(glm::vec3(3, 0, 0));
    auto& rb = crate.AddComponent<Rigidbody>();
    // Without gravity and as a kinematic body the crate stays in the knife's path.
    rb.SetUseGravity(false);
    rb.SetKinematic(true);
    crate.AddComponent<SphereCollider>(0.5f);
    EnemyScript& e = Spawn(enemyTemplate, glm::vec3(8, 0, 0), nullptr);
    Projectile& p = Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 15);
    // 0.35 s at speed 15 is 5.25 units, while the crate's sphere ends at 3.5. The next 0.3 s take
    // the flight as far as 9.75, enough to reach the enemy at 8.
    StepSeconds(0.35f);  // past the crate, short of the enemy
    EXPECT_TRUE(p.Alive);
    EXPECT_EQ(p.RemainingHit(), 1);
    EXPECT_EQ(ActiveClones(hitFx), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(Lost(e), 10);
    EXPECT_EQ(ActiveClones(hitFx), 1);
    EXPECT_EQ(world->Projectiles().Count(), 0);
}

TEST_F(ProjectileTest, TwoContactsInTheStepOfTheLastHitHitOnlyOnce) {
    MakeProjectileTemplate("Knife");
    // The two stand mirrored about the line of flight, so the knife touches both in the same step.
    // Which one is struck is left open, hence the check on the sum: 10 for one hit, where 20 would
    // mean that the second contact also counted.
    EnemyScript& a = Spawn(enemyTemplate, glm::vec3(3, 0, 0.3f), nullptr);
    EnemyScript& b = Spawn(enemyTemplate, glm::vec3(3, 0, -0.3f), nullptr);
    Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 15);
    StepSeconds(1);
    EXPECT_EQ(Lost(a) + Lost(b), 10);
    EXPECT_EQ(world->Projectiles().Count(), 0);
}

TEST_F(ProjectileTest, ExplodingOnHitDamagesEveryEnemyInTheBlastAndShowsBothEffects) {
    Projectile& t = MakeProjectileTemplate("Fireball");
    t.ExplodeOnHit = true;
    t.HitParticle = hitFx;
    t.ExplosionTemplate = blastFx;
    t.ExplosionHeight = 1.5f;
    EnemyScript& touched = Spawn(enemyTemplate, glm::vec3(3, 0, 0), nullptr);
    // About 1.8 units from the touched enemy, well within the blast radius of 3, whereas the next
    // one at x = 20 is far outside.
    EnemyScript& near = Spawn(enemyTemplate, glm::vec3(4.5f, 0, 1), nullptr);
    EnemyScript& far = Spawn(enemyTemplate, glm::vec3(20, 0, 0), nullptr);
    player->GetEntity().GetTransform().SetPosition(glm::vec3(0, 0, -200));  // not in the blast
    Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 15);
    StepSeconds(0.5f);
    // The touched enemy also stands in the blast, yet contact and blast together must cost it 10,
    // not 20.
    EXPECT_EQ(Lost(touched), 10);
    EXPECT_EQ(Lost(near), 10);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(world->Projectiles().Count(), 0);
    EXPECT_EQ(ActiveClones(hitFx), 1);
    ASSERT_EQ(ActiveClones(blastFx), 1);
    for (auto& e : scene->Entities()) {
        // Skips everything but the live blast. Its height of 1.5 is the template's ExplosionHeight
        // above a flight at y = 0.
        if (e->TemplateId() != blastFx || !e->ActiveInHierarchy()) continue;
        EXPECT_FLOAT_EQ(e->GetTransform().LocalScale().x, 3.0f);  // scaled to the modified radius
        EXPECT_NEAR(e->GetTransform().Position().y, 1.5f, 1e-4f);
    }
}

TEST_F(ProjectileTest, ParticleBlastsAreScaledByTheirScalerAndTintedWhenAsked) {
    Entity& fx = TemplateStore::Current().Create("Sparks");
    fx.AddComponent<ParticleScaler>().ReferenceRadius = 2;
    fx.AddComponent<ParticleSystem>();
    Projectile& t = MakeProjectileTemplate("Firework");
    // With no enemy in the scene, the short lifetime is what sets off the blast.
    t.DestroyTime = 0.1f;
    t.ExplodeOnTimeOut = true;
    t.ExplosionTemplate = TemplateStore::Current().IdOf("Sparks");
    t.OverrideHitParticleColor = true;
    t.HitParticleColor = glm::vec4(1, 0.5f, 0, 1);
    Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 1);
    StepSeconds(0.2f);
    // Leaves the test at the first matching entity, so FAIL is reached only when there is none;
    // without it a missing blast would pass unnoticed.
    for (auto& e : scene->Entities()) {
        if (e->TemplateId() != t.ExplosionTemplate) continue;
        EXPECT_FLOAT_EQ(e->GetComponent<ParticleScaler>()->CurrentScale(), 1.5f);  // radius 3 over 2
        EXPECT_EQ(e->GetTransform().LocalScale(), glm::vec3(1.0f));                // not the transform
        const PropertySet* tint = e->GetComponent<ParticleSystem>()->PropertyBlock();
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(tint->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
        return;
    }
    FAIL() << "no blast was made";
}

TEST_F(ProjectileTest, LifetimeEndsWithABlastOnlyWhenAsked) {
    for (bool explode : {true, false}) {
        Projectile& t = MakeProjectileTemplate(explode ? "Mine" : "Dart");
        t.DestroyTime = 0.5f;
        t.ExplodeOnTimeOut = explode;
        t.ExplosionTemplate = blastFx;
        // The blast of the first round may still be showing in the second, so only the difference
        // is checked.
        const int before = ActiveClones(blastFx);
        Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 1);
        // Checks at 0.4 s and 0.6 s lie on either side of the 0.5 s lifetime.
        StepSeconds(0.4f);
        EXPECT_EQ(world->Projectiles().Count(), 1);
        StepSeconds(0.2f);
        EXPECT_EQ(world->Projectiles().Count(), 0);
        EXPECT_EQ(ActiveClones(blastFx) - before, explode ? 1 : 0);
    }
}

TEST_F(ProjectileTest, ALevelChangeInFlightChangesTheDamageAtOnce) {
    MakeProjectileTemplate("Knife");
    EnemyScript& e = Spawn(enemyTemplate, glm::vec3(10, 0, 0), nullptr);
    Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 15);
    Step(3);
    // The new values are copied into the existing object. Pointing stats at another object would
    // leave the knife in flight with its old damage of 10.
    ActiveSkillStats next = *stats;
    next[ActiveSkillStatType::Damage] = 50;
    stats->CopyFrom(next);  // what SetLevel does
    StepSeconds(1);
    EXPECT_EQ(Lost(e), 50);
}

TEST_F(ProjectileTest, ARetiredProjectileGivesItsMovementBackAndIsReused) {
    MakeProjectileTemplate("Knife");
    auto& pool = ObjectPoolGroup::Instance().GetPool<LinearMovement>();
    // The pool group is one shared instance that may have lent movements elsewhere, so the counts
    // are compared with this starting value rather than with zero.
    const int lent = pool.LentCount();
    Projectile& first = Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 1);
    EXPECT_EQ(pool.LentCount(), lent + 1);
    StepSeconds(2.2f);  // the default lifetime is 2 s
    EXPECT_EQ(world->Projectiles().Count(), 0);
    EXPECT_EQ(pool.LentCount(), lent);
    EXPECT_FALSE(first.GetEntity().ActiveSelf());
    Projectile& second = Fire(glm::vec3(0.0f), glm::vec3(1, 0, 0), 1);
    // The same address shows that the object was reused. Its flag and its timer had run out in the
    // first flight, so both must be set afresh.
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.Alive);
    EXPECT_FLOAT_EQ(second.TimeToDestroy(), 2.0f);
}

}  // namespace
}  // namespace vesk
