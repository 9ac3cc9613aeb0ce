#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "game/run_scene.h"
#include "game/stress_scene.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/random.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/render/host/window_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "run/entity_factory.h"
#include "run/world.h"

namespace vesk {
namespace {

TEST(StressSceneTest, WarmedUpRenderedFramesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    Random::Engine().Seed(5);
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    StressDriver* driver = nullptr;
    engine.RegisterSceneBuilder("Run", [&](Scene& s) { driver = &BuildStressScene(s, StressCounts{}); });
    engine.LoadScene(0);

    constexpr int kWarmUp = 420, kMeasured = 300;
    int frame = 0;
    std::uint64_t start = 0, allocations = 0;
    int enemies = 0, drops = 0, projectiles = 0;
    std::string stats;
    WindowOptions wo;
    wo.offscreen = true;
    wo.width = 160;
    wo.height = 284;
    wo.fixedStep = 1.0 / 30.0;
    wo.maxFrames = kWarmUp + kMeasured + 1;
    wo.afterFrame = [&]() {
        ++frame;
        if (frame == kWarmUp) start = AllocCounter::Count();
        if (frame == kWarmUp + kMeasured) {
            allocations = AllocCounter::Count() - start;
            const World* w = driver->Manager->World();
            enemies = w->Enemies().Count();
            drops = w->Gems().Count();
            projectiles = w->Projectiles().Count();
            stats = EntityFactory::Instance().GetStatistics().ToString();
            auto& factory = static_cast<EntityFactory&>(EntityFactory::Instance());
            for (int id = 0; id < TemplateStore::Current().Count(); ++id)
                if (const EntityPool* pool = factory.FindPool(id))
                    stats += "\n" + TemplateStore::Current().Get(id).Name() + ": free " +
                             std::to_string(pool->FreeCount()) + ", watched " +
                             std::to_string(pool->WatchedCount()) + ", made " +
                             std::to_string(pool->AllocationCount());
            return false;
        }
        return true;
    };
    SdlHost host(wo);
    ASSERT_TRUE(host.Open());
    auto renderer = WindowRenderer::Install(engine, host, std::string(VESK_ASSETS_DIR) + "/shaders");
    ASSERT_NE(renderer, nullptr);
    host.Run(engine);
    renderer.reset();
    ASSERT_EQ(frame, kWarmUp + kMeasured) << engine.FailureMessage();
    EXPECT_EQ(enemies, 1000);
    EXPECT_EQ(drops, 1000);
    EXPECT_GE(projectiles, 300);
    EXPECT_EQ(allocations, 0u) << "heap allocations in " << kMeasured << " warmed-up frames\n" << stats;
}

}  // namespace
}  // namespace vesk
