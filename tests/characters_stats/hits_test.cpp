// Hit application (damage for the owner's stats, reports, knock-back) and the damage zone's
// once-per-period area damage on the fixed step.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "characters/damage_zone.h"
#include "characters/hit_applier.h"
#include "characters/hp_component.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/i_character.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/entity_factory_manager.h"
#include "run/event_handler.h"

namespace vesk::test {
namespace {

/// A character on an entity with real health; it may hit whatever sits on an entity named "enemy".
class Dummy final : public ICharacter {
    Entity* _e;
    CharacterStats _stats;

public:
    explicit Dummy(Entity& e, int maxHp = 100) : _e(&e), Hp(maxHp, _stats) {}
    CharacterStats& MutableStats() { return _stats; }
    HpComponent Hp;
    Dummy* Target = nullptr;
    std::vector<std::pair<glm::vec3, float>> Impulses;

    glm::vec3 Position() const override { return _e->GetTransform().Position(); }
    glm::vec3 Forward() const override { return {0, 0, 1}; }
    bool CanTakeDamage() const override { return true; }
    void SetCanTakeDamage(bool) override {}
    Entity& GetEntity() const override { return *_e; }
    World* GetWorld() const override { return nullptr; }
    bool IsAlive() const override { return Hp.IsAlive(); }
    const CharacterStats& Stats() const override { return _stats; }
    int Heal(float amount) override { return Hp.Heal(amount, _stats); }
    int ApplyDamage(float damage) override { return Hp.ApplyDamage(damage, _stats); }
    void ApplyImpulse(const glm::vec3& d, float m) override { Impulses.emplace_back(d, m); }
    bool TryGetTargetOnCollision(Collider& c, ICharacter*& target) override {
        if (!Target || c.GetEntity().Name() != "enemy") return false;
        target = Target;
        return true;
    }
};

class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TemplateStore::Current().Clear();
        EntityFactory::SetInstance(nullptr);
        S().CreateEntity("factory").AddComponent<EntityFactoryManager>();
        handler = &S().CreateEntity("events").AddComponent<EventHandler>();
        Entity& o = S().CreateEntity("hero");
        Entity& t = S().CreateEntity("enemy");
        t.GetTransform().SetPosition({3, 0, 4});
        owner = std::make_unique<Dummy>(o);
        target = std::make_unique<Dummy>(t);
        owner->Target = target.get();
        owner->MutableStats().Set(StatType::DamageMultiplier, 2.0f);
        stats = std::make_shared<ActiveSkillStats>();
    }
    void TearDown() override { Time::Reset(); }
    Scene& S() { return engine.ActiveScene(); }
    /// Amounts of the queued health changes and damage records.
    std::vector<float> HpAmounts() const {
        std::vector<float> out;
        for (const GameEvent& e : handler->QueuedEvents())
            if (auto* hp = std::get_if<HpEvent>(&e)) out.push_back(hp->Amount);
        return out;
    }
    std::vector<std::string> DamageRecords() const {
        std::vector<std::string> out;
        for (const GameEvent& e : handler->QueuedEvents())
            if (auto* d = std::get_if<SkillDamageEvent>(&e))
                out.push_back(std::string(d->skillName) + "=" +
                              std::to_string(static_cast<int>(d->damageTaken)));
        return out;
    }

    Engine engine;
    EventHandler* handler = nullptr;
    std::unique_ptr<Dummy> owner, target;
    std::shared_ptr<ActiveSkillStats> stats;
};

TEST_F(HitTest, SingleHitAppliesModifiedDamageReportsAndKnocksBack) {
    (*stats)[ActiveSkillStatType::Damage] = 3.0f;
    (*stats)[ActiveSkillStatType::KnockBackForce] = 5.0f;
    HitApplier hits(owner.get(), stats, handler, std::string("KnifeProjectile"));
    hits.OnHit(owner->GetEntity(), *target);
    EXPECT_EQ(target->Hp.Hp(), 94);  // 3 x DamageMultiplier 2
    EXPECT_EQ(HpAmounts(), std::vector<float>{-6.0f});
    EXPECT_EQ(DamageRecords(), std::vector<std::string>{"KnifeProjectile=6"});
    ASSERT_EQ(target->Impulses.size(), 1u);
    EXPECT_NEAR(glm::length(target->Impulses[0].first - glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(target->Impulses[0].second, 5.0f);

    // Less than one whole point taken: no hit number, no damage record, no knock-back.
    (*stats)[ActiveSkillStatType::Damage] = 0.2f;  // 0.4 after the multiplier
    hits.OnHit(owner->GetEntity(), *target);
    EXPECT_EQ(handler->QueuedEventCount(), 2);
    EXPECT_EQ(target->Impulses.size(), 1u);

    // A target standing on the owner gets no knock-back direction.
    (*stats)[ActiveSkillStatType::Damage] = 1.0f;
    HitApplier self(owner.get(), stats, handler, "Nova");
    owner->Target = owner.get();
    self.OnHit(owner->GetEntity(), *owner);
    EXPECT_EQ(owner->Hp.Hp(), 98);
    EXPECT_TRUE(owner->Impulses.empty());
}

TEST_F(HitTest, AreaDamageCountsTheDamageMultiplierTwiceAndNeverKnocksBack) {
    (*stats)[ActiveSkillStatType::AreaDps] = 10.0f;
    (*stats)[ActiveSkillStatType::KnockBackForce] = 5.0f;
    HitApplier hits(owner.get(), stats, handler, "FrostAura");
    hits.OnContinousHit(owner->GetEntity(), *target, 0.5f);
    EXPECT_EQ(target->Hp.Hp(), 80);  // 10 x 2 (modified) x 0.5 s x 2 again
    EXPECT_EQ(HpAmounts(), std::vector<float>{-20.0f});
    EXPECT_EQ(DamageRecords(), std::vector<std::string>{"FrostAura=20"});
    EXPECT_TRUE(target->Impulses.empty());

    (*stats)[ActiveSkillStatType::AreaDps] = 0.0f;
    hits.OnContinousHit(owner->GetEntity(), *target, 0.5f);
    EXPECT_EQ(handler->QueuedEventCount(), 2);
}

/// Counts the area hits a zone hands on.
class CountingListener final : public IHitListener {
public:
    std::vector<float> Durations;
    ICharacter* Last = nullptr;
    void OnHit(Entity&, ICharacter&) override {}
    void OnContinousHit(Entity&, ICharacter& c, float duration) override {
        Durations.push_back(duration);
        Last = &c;
    }
};

/// Steps the scene's physics in the per-frame step, as the run's world does.
class PhysicsDriver final : public Component {
    VESK_COMPONENT(PhysicsDriver)
public:
    PhysicsDriver() = default;
    void OnUpdate() override { PhysicsWorld::Of(GetScene()).Simulate(Time::DeltaTime()); }
};

TEST_F(HitTest, ZoneDealsOnePeriodOfDamagePerPeriodUntilItsDurationEnds) {
    S().CreateEntity("physics").AddComponent<PhysicsDriver>();
    target->GetEntity().AddComponent<SphereCollider>(0.5f);
    Entity& tmpl = TemplateStore::Current().Create("zone");
    tmpl.AddComponent<DamageZone>().SetDamagePeriod(0.25f);
    tmpl.AddComponent<SphereCollider>(2.0f).SetIsTrigger(true);

    CountingListener listener;
    DamageZone* zone =
        EntityFactory::Instance().Instantiate<DamageZone>(tmpl.TemplateId(), target->Position());
    zone->Init(owner.get(), &listener, 1.0f);
    // Steps of 1/32 s: the first step deals damage, then every 8th (0.25 s) while the zone lasts.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 32);
    EXPECT_EQ(listener.Durations, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(listener.Last, target.get());
    EXPECT_FALSE(zone->GetEntity().ActiveSelf());  // back in the factory after 1 s
    EXPECT_EQ(EntityFactory::Instance().GetStatistics().Free, 1);

    // Reused: the timers start afresh; a collider that is not a valid target takes nothing.
    target->GetEntity().SetName("friend");
    DamageZone* again =
        EntityFactory::Instance().Instantiate<DamageZone>(tmpl.TemplateId(), target->Position());
    EXPECT_EQ(again, zone);
    again->Init(owner.get(), &listener, 1.0f);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 32);
    EXPECT_EQ(listener.Durations.size(), 4u);
    EXPECT_TRUE(again->GetEntity().ActiveSelf());
}

}  // namespace
}  // namespace vesk::test
