#pragma once
// An engine with a fresh template store and a fresh class-wide entity factory driven by an
// EntityFactoryManager, as in the run scene.
#include <gtest/gtest.h>

#include "fake_world_types.h"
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

}  // namespace vesk::test
