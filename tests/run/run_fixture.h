#pragma once
// An engine with a fresh template store and a fresh class-wide entity factory driven by an
// EntityFactoryManager, as in the run scene.
#include <gtest/gtest.h>

#include "fake_world_types.h"
#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/entity_factory_manager.h"

namespace vesk::test {

class RunTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;

    void SetUp() override {
        Time::Reset();
        TemplateStore::Current().Clear();
        EntityFactory::SetInstance(nullptr);
        S().CreateEntity("factory manager").AddComponent<EntityFactoryManager>();
    }
    void TearDown() override {
        // The scene goes first (the manager destroys the factory's entities), then the store.
        Time::Reset();
    }

    Scene& S() { return engine.ActiveScene(); }
    IEntityFactory& Factory() { return EntityFactory::Instance(); }
    const EntityPool* Pool(int templateId) {
        return static_cast<EntityFactory&>(Factory()).FindPool(templateId);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    Engine engine;
};

/// A character standing wherever its entity is put (hit numbers and events read only that).
class EntityCharacter final : public ICharacter {
public:
    explicit EntityCharacter(Entity& e) : _e(&e) {}
    bool Alive = true;
    glm::vec3 Position() const override { return _e->GetTransform().Position(); }
    glm::vec3 Forward() const override { return {0, 0, 1}; }
    bool CanTakeDamage() const override { return true; }
    void SetCanTakeDamage(bool) override {}
    Entity& GetEntity() const override { return *_e; }
    World* GetWorld() const override { return nullptr; }
    bool IsAlive() const override { return Alive; }
    const CharacterStats& Stats() const override { return _stats; }
    int Heal(float) override { return 0; }
    int ApplyDamage(float) override { return 0; }
    void ApplyImpulse(const glm::vec3&, float) override {}
    bool TryGetTargetOnCollision(Collider&, ICharacter*&) override { return false; }

private:
    Entity* _e;
    CharacterStats _stats;
};

}  // namespace vesk::test
