#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/enemy_ai.h"
#include "characters/enemy_ai_navigation.h"
#include "game_fixture.h"
#include "run/xp_drop_script.h"

namespace vesk {
namespace {

/// On a drop template: records how many events were queued when the drop was handed out.
class QueueProbe : public VeskComponent {
    VESK_COMPONENT(QueueProbe)
public:
    static inline EventHandler* handler = nullptr;
    static inline int queuedAtEnable = -1;
    void OnEnable() override { queuedAtEnable = handler ? handler->QueuedEventCount() : -1; }
};

class EnemyTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        grunt = &MakeEnemyTemplate("Grunt", gruntId);
        grunt->MaxHp = 10;
        player = &MakePlayer();
        Step();
        MakeDriver();
    }
    int MakeDrop(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        t.SetLayer(Layer("Drop"));
        t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        t.AddComponent<XpDropScript>();
        return TemplateStore::Current().IdOf(name);
    }

    int gruntId = -1;
    EnemyScript* grunt = nullptr;
    PlayerScript* player = nullptr;
};

TEST_F(EnemyTest, DeathLeavesAtMostOneDropChosenByWeight) {
    const int gem = MakeDrop("Gem"), coin = MakeDrop("Coin");
    grunt->Drops = {{gem, 3}, {coin, 1}, {-1, 0}};
    int gems = 0, coins = 0;
    const int deaths = 2000;
    for (int i = 0; i < deaths; ++i) {
        EnemyScript& e = Spawn(gruntId, glm::vec3(0, 0, 30), nullptr);
        e.ApplyDamage(100);
        ASSERT_LE(world->Gems().Count(), 1);
        while (world->Gems().Count() > 0) {
            XpDropScript* d = world->Gems()[0];
            (d->GetEntity().TemplateId() == gem ? gems : coins) += 1;
            world->DestroyGem(d);
        }
    }
    EXPECT_EQ(gems + coins, deaths);
    EXPECT_NEAR(static_cast<float>(gems) / deaths, 0.75f, 0.03f);

    int emptyId = -1;
    MakeEnemyTemplate("Empty", emptyId).Drops = {{-1, 1}};  // an entry without a template drops nothing
    Spawn(emptyId, glm::vec3(0, 0, 30), nullptr).ApplyDamage(100);
    EXPECT_EQ(world->Gems().Count(), 0);
}

TEST_F(EnemyTest, OnlyHitsOfMoreThanOnePointShowTheHitEffect) {
    const int fx = MakeEffectTemplate("Spark");
    grunt->HitParticleTemplate = fx;
    grunt->MaxHp = 100;
    EnemyScript& e = Spawn(gruntId, glm::vec3(0, 0, 30), nullptr);
    EXPECT_EQ(e.ApplyDamage(1.4f), 1);
    EXPECT_EQ(ActiveClones(fx), 0);
    EXPECT_EQ(e.ApplyDamage(2), 2);
    EXPECT_EQ(ActiveClones(fx), 1);
    e.SetCanTakeDamage(false);
    EXPECT_EQ(e.ApplyDamage(50), 0);
}

TEST_F(EnemyTest, ATouchingEnemyStandsAndDealsItsDamagePerSecond) {
    grunt->Dps = 40;
    grunt->MaxHp = 1000;
    player->BaseMaxHp = 10000;
    player->SetBaseStats(CharacterStats());
    EnemyScript& e = Spawn(gruntId, glm::vec3(0, 0, 3), player);
    StepSeconds(2);  // walks up to the hero
    const float before = player->Hp();
    int attacking = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (e.AnimState() == EnemyAnimStateType::Attack) {
            ++attacking;
            EXPECT_EQ(e.Body()->Velocity(), glm::vec3(0.0f));
        }
    }
    EXPECT_GT(attacking, 40);
    // About 1.33 points per frame while in contact.
    EXPECT_NEAR((before - player->Hp()) / attacking, 40.0f / 30.0f, 0.1f);
}

TEST_F(EnemyTest, ContactHurtsOnlyWhileItContinuesNotOnTheFrameItBegins) {
    grunt->Dps = 300;  // 10 points a frame: one damaging frame is plain to see
    grunt->MaxHp = 1000;
    player->BaseMaxHp = 1000;
    player->SetBaseStats(CharacterStats());
    test::WorldDriver& driver = *scene->FindComponent<test::WorldDriver>();

    // A brush: the enemy overlaps the hero for one physics step (the contact begins) and is gone
    // before the next one, so the contact never continues.
    EnemyScript& brush = Spawn(gruntId, glm::vec3(0, 0, 0.8f), player);
    int steps = 0;
    driver.after = [&](float) {
        if (++steps == 1) brush.GetTransform().SetPosition(glm::vec3(0, 0, 40));
    };
    Step(10);
    EXPECT_EQ(player->Hp(), 1000) << "a contact that only began dealt damage";
    EXPECT_EQ(brush.AnimState(), EnemyAnimStateType::Run);
    driver.after = nullptr;
    brush.ApplyDamage(10000);

    // A contact that continues: nothing on the step where it begins, then the damage per second.
    EnemyScript& stay = Spawn(gruntId, glm::vec3(0, 0, 0.8f), player);
    Step();  // the contact begins
    EXPECT_EQ(player->Hp(), 1000);
    Step(30);
    EXPECT_EQ(stay.AnimState(), EnemyAnimStateType::Attack);
    EXPECT_LT(player->Hp(), 1000 - 250);
}

TEST_F(EnemyTest, BossDeathQueuesItsEventBeforeTheDropIsMade) {
    const int gem = MakeDrop("Gem");
    TemplateStore::Current().Get(gem).AddComponent<QueueProbe>();
    QueueProbe::handler = handler;
    int bossId = -1;
    EnemyScript& bossTemplate = MakeEnemyTemplate("Boss", bossId);
    bossTemplate.IsBoss = true;
    bossTemplate.Drops = {{gem, 1}};
    EnemyScript& boss = Spawn(bossId, glm::vec3(0, 0, 30), player);
    Step();
    boss.ApplyDamage(1000);
    EXPECT_EQ(QueueProbe::queuedAtEnable, 1);
    Step();
    EXPECT_EQ(events.bossKills, 1);
    QueueProbe::handler = nullptr;
}

TEST_F(EnemyTest, AReusedEnemyStartsAfreshWithItsOldAI) {
    int notified = 0;
    struct Counter {
        int* n;
        void OnDead(EnemyScript*) { ++*n; }
    } counter{&notified};
    EnemyScript& e = Spawn(gruntId, glm::vec3(0, 0, 30), player);
    e.OnDestroyed().RegisterTo(EventDispatcher<EnemyScript*>::Bind<&Counter::OnDead>(&counter));
    IEnemyAI* ai = e.AI();
    e.OnTouchingPlayer();  // a contact reported just before it dies
    e.ApplyDamage(100);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(world->Enemies().Count(), 0);
    EXPECT_FALSE(e.GetEntity().ActiveSelf());

    EnemyScript& again = Spawn(gruntId, glm::vec3(0, 0, 30), player);
    EXPECT_EQ(&again, &e);
    EXPECT_EQ(again.AI(), ai);
    EXPECT_EQ(again.HpComponent()->Hp(), 10);
    EXPECT_EQ(again.OnDestroyed().Count(), 0);
    // The old contact is forgotten: the new enemy runs and does not hurt the hero from afar.
    Step();
    EXPECT_EQ(again.AnimState(), EnemyAnimStateType::Run);
    EXPECT_EQ(player->Hp(), 100);
    again.ApplyDamage(100);
    EXPECT_EQ(notified, 1);
}

TEST(AINavigation, TheChasedPointRefreshesPeriodicallyAndTheEnemyNeverOvershootsIt) {
    AINavigation nav;
    nav.OnInit(0.4f, glm::vec3(0, 0, 1));
    EXPECT_LT(nav.TargetUpdateTimer(), 0.1f);
    const float dt = 1.0f / 30.0f;
    glm::vec3 pos(10, 0, 0);
    const glm::vec3 hero(0.0f);
    float lastStep = 1e9f;
    bool slowed = false;
    for (int i = 0; i < 300; ++i) {
        nav.Update(pos, 5, hero, false, dt);
        const float step = glm::length(nav.Velocity()) * dt;
        EXPECT_LE(step, 5 * dt + 1e-4f);
        EXPECT_LE(step, glm::length(nav.SmoothTarget() - pos) + 1e-4f);  // never past the smoothed point
        if (step < 5 * dt - 1e-3f && i > 10) slowed = true;
        pos += nav.Velocity() / (1 + 2 * dt) * dt;  // as the body moves it, with its drag of 2
        lastStep = step;
    }
    EXPECT_TRUE(slowed);
    EXPECT_LT(glm::length(pos - hero), 0.05f);
    EXPECT_LT(lastStep, 0.01f);

    // The target is read only when the refresh timer runs out.
    nav.Update(pos, 5, glm::vec3(100, 0, 0), false, dt);
    const glm::vec3 chased = nav.TargetPos();
    EXPECT_TRUE(chased == hero || chased == glm::vec3(100, 0, 0));
    for (int i = 0; i < 13; ++i) nav.Update(pos, 5, glm::vec3(100, 0, 0), false, dt);
    EXPECT_EQ(nav.TargetPos(), glm::vec3(100, 0, 0));

    // Standing to attack: no velocity, but the facing still follows the target.
    nav.Update(pos, 5, glm::vec3(100, 0, 0), true, dt);
    EXPECT_EQ(nav.Velocity(), glm::vec3(0.0f));
    EXPECT_GT(nav.LookDir().x, 0.99f);
}

}  // namespace
}  // namespace vesk
