/*
 * Draws a crowded scene offscreen and requires that, once warmed up, its frames make no heap
 * allocation. One helper serves both tests, which differ only in the StressCounts they pass. Its
 * per-frame callback notes the allocation count where the window opens, copies out all results
 * where it closes, and then ends the run by returning false. The checks afterwards use those
 * copies, and also make sure that the scene was really busy.
 */
#include <gtest/gtest.h>

#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "game/stress_scene.h"
#include "gameplay/skill_info.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/random.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/render/host/window_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "platform/scene/time.h"
#include "skills/skill_repository.h"

namespace vesk {
namespace {

// Renders the stress scene of `counts` and checks its warmed-up frames allocate nothing.
void ExpectSteadyFramesAllocateNothing(const StressCounts& counts) {
    // A fixed seed keeps the random choices the same from run to run.
    Random::Engine().Seed(5);
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    StressDriver* driver = nullptr;
    // The builder hands back the driver through this captured pointer, which the callback reads at
    // the last measured frame.
    engine.RegisterSceneBuilder("Run", [&](Scene& s) { driver = &BuildStressScene(s, counts); });
    engine.LoadScene(0);

    // At 30 steps a second this is 14 s of warm-up and a 10 s window.
    constexpr int kWarmUp = 420, kMeasured = 300;
    int frame = 0;
    std::uint64_t start = 0, allocations = 0;
    double startTime = 0, played = 0;
    int heroLevel = 0;
    int enemies = 0, drops = 0, projectiles = 0;
    std::vector<std::pair<const SkillInfo*, int>> skills;  // held by the hero at the end, with levels
    std::size_t repositorySkills = 0;
    std::string stats;
    WindowOptions wo;
    wo.offscreen = true;
    wo.width = 160;
    wo.height = 284;
    wo.fixedStep = 1.0 / 30.0;
    // One frame more than needed, so that the callback at frame 720 ends the run and not this
    // limit.
    wo.maxFrames = kWarmUp + kMeasured + 1;
    wo.afterFrame = [&]() {
        ++frame;
        // Taken after frame 420 is done, so the window covers exactly frames 421 to 720.
        if (frame == kWarmUp) {
            start = AllocCounter::Count();
            startTime = Time::GameTime();
        }
        if (frame == kWarmUp + kMeasured) {
            // Read before anything else here: the vector and strings filled below allocate and
            // would be counted.
            allocations = AllocCounter::Count() - start;
            played = Time::GameTime() - startTime;
            heroLevel = driver->Manager->Player()->Level();
            const World* w = driver->Manager->World();
            enemies = w->Enemies().Count();
            drops = w->Gems().Count();
            projectiles = w->Projectiles().Count();
            for (const auto& [info, skill] : driver->Manager->Player()->ActiveSkillInfoMapping())
                skills.emplace_back(info, skill->Level());
            if (const auto* repository = driver->GetScene().FindComponent<SkillRepository>())
                repositorySkills = repository->SkillInfos.size();
            // Only used in the failure message, to show which pools were still growing.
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
    if (counts.AllSkills) {
        // The size stays 0 if no repository was found, so this also keeps the comparison below
        // from passing on two empty lists.
        ASSERT_GT(repositorySkills, 4u) << "more skills than the default slots";
        ASSERT_EQ(skills.size(), repositorySkills);
        for (const auto& [info, level] : skills) EXPECT_EQ(level, info->MaxLevel()) << info->Name;
    } else {
        EXPECT_TRUE(skills.empty());
    }
    renderer.reset();
    ASSERT_EQ(frame, kWarmUp + kMeasured) << engine.FailureMessage();
    // A scene whose time stands (the run waiting for its tap to start) would allocate nothing too.
    EXPECT_NEAR(played, kMeasured * wo.fixedStep, 0.01) << "game time did not run (the hero is at level " << heroLevel << ")";
    EXPECT_EQ(enemies, 1000);
    EXPECT_EQ(drops, 1000);
    EXPECT_GE(projectiles, 300);
    EXPECT_EQ(allocations, 0u) << "heap allocations in " << kMeasured << " warmed-up frames\n" << stats;
}

TEST(StressSceneTest, WarmedUpRenderedFramesAllocateNothing) {
    // Without a working counter a zero would prove nothing, so the test is skipped rather than
    // passed.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    ExpectSteadyFramesAllocateNothing(StressCounts{});
}

TEST(StressSceneTest, WarmedUpFramesWithEverySkillAtTopLevelAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    ExpectSteadyFramesAllocateNothing(AllSkillsCrowd());
}

}  // namespace
}  // namespace vesk
