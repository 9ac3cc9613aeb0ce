#pragma once
// A running run scene for the hero, enemy, skill and drop tests: the factory manager, the event
// queue, a world over the scene's physics, and template makers for enemies, drops, projectiles and
// effects. A driver component steps the world after the per-frame steps of the hero and enemies,
// as the run controller does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/dev_mode.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "core/vesk_component.h"
#include "platform/base/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"
#include "platform/scene/routines.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/entity_factory_manager.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "skills/projectile.h"

namespace vesk::test {

/// Counts every listener-facing event.
class EventRecorder : public IEventListener {
public:
    int levelUps = 0, deaths = 0, coins = 0, coinAmount = 0, killAlls = 0, revives = 0, bossKills = 0,
        chests = 0;
    int lastLevel = -1;
    std::vector<std::string> order;
    void OnLevelUp(const LevelUpEvent& e) override {
        ++levelUps;
        lastLevel = e.CurrentLevel;
        order.push_back("LevelUp");
    }
    void OnPlayerDeath(const PlayerDeathEvent&) override {
        ++deaths;
        order.push_back("Death");
    }
    void OnCoinCollected(const CoinCollectedEvent& e) override {
        ++coins;
        coinAmount += e.CollectedCoinAmount();
    }
    void OnKillAll(const KillAllEvent&) override {
        ++killAlls;
        order.push_back("KillAll");
    }
    void OnReviveCompleted(const ReviveCompletedEvent&) override {
        ++revives;
        order.push_back("Revive");
    }
    void OnBossKilled(const BossKilledEvent&) override {
        ++bossKills;
        order.push_back("BossKilled");
    }
    void OnSkillChestCollected(const SkillChestCollectedEvent&) override { ++chests; }
};

/// An effect: counts how often its entity was handed out and switches itself off after its
/// lifetime, as particle effects do.
class EffectMarker : public VeskComponent {
    VESK_COMPONENT(EffectMarker)
public:
    void OnEnable() override {
        ++enables;
        _age = 0;
    }
    void OnUpdate() override {
        _age += Time::DeltaTime();
        if (_age >= lifetime) GetEntity().SetActive(false);
    }
    int enables = 0;
    float lifetime = 1.0f;

private:
    float _age = 0;
};

/// Steps the world (and whatever else a test hangs on it) after the hero's and enemies' steps.
class WorldDriver : public VeskComponent {
    VESK_COMPONENT(WorldDriver)
public:
    World* world = nullptr;
    std::function<void(float)> after;
    void OnUpdate() override {
        const float dt = Time::DeltaTime();
        if (world) world->Update(dt);
        if (after) after(dt);
    }
};

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;

    void SetUp() override {
        Time::Reset();
        Routines::Clear();
        TemplateStore::Current().Clear();
        Random::Engine().Seed(12345);
        DevMode::SetEnabled(false);
        Layers& layers = Layers::Current();
        layers.SetName(20, "Player");
        layers.SetName(21, "Enemy");
        layers.SetName(22, "Projectile");
        layers.SetAllCollisions(true);
        scene = &engine.ActiveScene();
        scene->CreateEntity("factory").AddComponent<EntityFactoryManager>();
        handler = &scene->CreateEntity("events").AddComponent<EventHandler>();
        handler->AddListener(&events);
        world = std::make_unique<World>(*scene);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        DevMode::SetEnabled(false);
        world.reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(kDt)) << engine.FailureMessage();
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    int Layer(const char* name) const { return Layers::Current().NameToLayer(name); }

    /// An enemy kind: a sphere body without gravity, rotation locked.
    EnemyScript& MakeEnemyTemplate(const std::string& name, int& id) {
        Entity& t = TemplateStore::Current().Create(name);
        id = TemplateStore::Current().IdOf(name);
        t.SetLayer(Layer("Enemy"));
        auto& rb = t.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetConstraints(RigidbodyConstraints::LockRotation | RigidbodyConstraints::LockPositionY);
        t.AddComponent<SphereCollider>(0.5f);
        return t.AddComponent<EnemyScript>();
    }
    int MakeEffectTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        t.AddComponent<EffectMarker>();
        return TemplateStore::Current().IdOf(name);
    }

    /// The hero at `position`, with a kinematic body on the "Player" layer.
    PlayerScript& MakePlayer(const glm::vec3& position = glm::vec3(0.0f)) {
        Entity& e = scene->CreateEntity("Hero");
        e.SetLayer(Layer("Player"));
        e.GetTransform().SetPosition(position);
        auto& rb = e.AddComponent<Rigidbody>();
        rb.SetKinematic(true);
        rb.SetUseGravity(false);
        e.AddComponent<SphereCollider>(0.5f);
        PlayerScript& p = e.AddComponent<PlayerScript>();
        p.Init(world.get(), handler);
        return p;
    }
    /// The driver; make it after the hero and the enemies' first frame so it steps after them.
    WorldDriver& MakeDriver() {
        WorldDriver& d = scene->CreateEntity("driver").AddComponent<WorldDriver>();
        d.world = world.get();
        return d;
    }
    EnemyScript& Spawn(int templateId, const glm::vec3& position, PlayerScript* target) {
        EnemyScript* e = world->CreateEnemy(templateId, position, glm::quat(1, 0, 0, 0));
        e->Init(target, handler);
        return *e;
    }
    /// Active entities cloned from a template.
    int ActiveClones(int templateId) const {
        int n = 0;
        for (auto& e : scene->Entities())
            if (e->TemplateId() == templateId && e->ActiveInHierarchy()) ++n;
        return n;
    }

    Engine engine;
    Scene* scene = nullptr;
    EventHandler* handler = nullptr;
    EventRecorder events;
    std::unique_ptr<World> world;
};

}  // namespace vesk::test
