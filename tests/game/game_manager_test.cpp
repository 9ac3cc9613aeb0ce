// The run controller: chapter choice, start-up and the level-ready event, the per-frame drive that
// waits for the run to start, the development keys, the boss-killed clear-out, saving on app pause
// and unregistering on destruction.
#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "run/visible_region_calculator.h"
#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

TEST_F(RunControllerTest, ChapterComesFromTheSavedProgressInACycle) {
    struct Case {
        int saved;
        int expected;
    };
    // The expected index is the saved number modulo 3: 4 gives 1, and 3 wraps back to 0.
    const Case cases[] = {{0, 0}, {4, 1}, {3, 0}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        StoreChapter(c.saved);
        // The saved chapter has to be stored before Load, and the hero exists once the first Step
        // has run start-up.
        Load();
        Step();
        ASSERT_NE(game->Player(), nullptr);
        EXPECT_EQ(game->CurrentChapterIndex(), c.expected);
        const Chapter& ch = chapters[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(game->PlayerTemplate, ch.player);
        EXPECT_EQ(game->SpawnManagerTemplate, ch.spawnManager);
        EXPECT_EQ(game->Player()->GetEntity().TemplateId(), ch.player) << "the chapter's hero is cloned";
        EXPECT_EQ(ground->GetComponent<MeshRenderer>()->SharedMaterial,
                  GameAssets::Current().MaterialFor(ch.groundMaterial));
        EXPECT_EQ(glm::length(game->Player()->Position() - spawnAt), 0.0f)
            << "the hero starts at the spawn point";
        EXPECT_EQ(Time::TargetFrameRate(), 30);
        // Exactly one listener even after several loads: each run's world hears its own run
        // controller, and hears it once.
        ASSERT_EQ(game->World()->Listeners.size(), 1u);
        EXPECT_EQ(game->World()->Listeners[0], static_cast<IWorldListener*>(game));
    }
}

TEST_F(RunControllerTest, LevelReadyIsQueuedInStartUpAndDeliveredInTheFirstLateStep) {
    // -1 marks that no update has been sampled yet, so that 0 can mean nothing was queued.
    int queuedInFirstUpdate = -1;
    Load();
    probe->update = [&] {
        if (queuedInFirstUpdate >= 0) return;
        queuedInFirstUpdate = 0;
        for (const GameEvent& e : handler->QueuedEvents())
            if (std::holds_alternative<LevelReadyEvent>(e)) ++queuedInFirstUpdate;
        EXPECT_EQ(recorder.levelReady, 0) << "nothing is delivered before the late step";
    };
    Step();
    EXPECT_EQ(queuedInFirstUpdate, 1);
    EXPECT_EQ(recorder.levelReady, 1);
    EXPECT_EQ(recorder.levelReadyFrame, static_cast<int>(Time::FrameCount()));
    EXPECT_EQ(recorder.world, game->World());
    EXPECT_EQ(recorder.player, game->Player());
    EXPECT_EQ(recorder.gameManager, game);
    // The calculator already knows the region; the world's quad stays zero until the run starts.
    EXPECT_GT(game->RegionCalculator().FurthestFrustumCornerDistanceFromPlayer(), 0.0f);
    EXPECT_EQ(game->World()->VisibleRegion().V2, glm::vec3(0.0f));

    // The run controller heard its own event: one game counted and stored.
    EXPECT_EQ(DataManager::GameData().gameCount, 1);
    // Parsing the stored text shows that the count was written to the preference store, not just
    // raised in memory.
    Data stored;
    std::string problem;
    ASSERT_TRUE(Data::FromJson(PreferenceStore::Current().GetString(DataManager::kSaveKey), stored, problem));
    EXPECT_EQ(stored.gameCount, 1);
    EXPECT_EQ(stored.lastOpenDateTime, "2026-03-04 05:06:07");
    Step(5);
    EXPECT_EQ(recorder.levelReady, 1);

    // The next run re-reads the record: what was not saved is gone, and the game count goes on.
    DataManager::GameData().money = 500;
    Load();
    Step();
    EXPECT_EQ(DataManager::GameData().money, 0);
    EXPECT_EQ(DataManager::GameData().gameCount, 2);
}

TEST_F(RunControllerTest, LevelReadyWaitsForTheAnimationDataWhenInstancing) {
    LogCapture log;
    useInstancing = true;
    // Nothing can be loaded from this path. The failure must delay the event, not lose it.
    bundlePath = "/nonexistent/vesk/animationtexture";
    Load();
    Step();
    const int first = static_cast<int>(Time::FrameCount());
    EXPECT_EQ(recorder.levelReady, 0) << "the data is still loading";
    // The number of frames the load takes is left open; the limit of ten turns an endless wait
    // into a failure.
    for (int i = 0; i < 10 && recorder.levelReady == 0; ++i) Step();
    EXPECT_EQ(recorder.levelReady, 1) << "a failed load still readies the level";
    EXPECT_GT(recorder.levelReadyFrame, first);
    EXPECT_TRUE(log.Contains("animation data"));

    // Data already loaded: ready at once.
    bundlePath = "/test/vesk/loaded-animationtexture";
    // The smallest data that will do: one row of texels with four floats each. It must be in the
    // store under bundlePath before Load.
    auto data = std::make_unique<BakedAnimation>();
    data->Height = 1;
    data->Texels.assign(BakedAnimation::kTextureWidth * 4, 0.0f);
    AnimationDataStore::Current().Add(bundlePath, std::move(data));
    recorder.levelReady = 0;
    Load();
    Step();
    EXPECT_EQ(recorder.levelReady, 1);
}

TEST_F(RunControllerTest, NothingIsDrivenBeforeTheRunStarts) {
    Load();
    Step();
    const int gem = MakeGemTemplate("gem");
    // The gem lies where the hero stands. The hero is first moved far off the ground and then back
    // onto the gem, so clamping and collection would each show if they ran too early.
    XpDropScript* drop = game->World()->CreateGem(gem, game->Player()->Position(), glm::quat(1, 0, 0, 0));
    game->Player()->GetTransform().SetPosition({700, 1, -900});
    Step(5);
    EXPECT_EQ(game->Player()->Position(), glm::vec3(700, 1, -900)) << "not clamped before the start";
    game->Player()->GetTransform().SetPosition(drop->GetTransform().Position());
    Step(3);
    EXPECT_FALSE(drop->FlyingToPlayer) << "no drop collection before the start";
    EXPECT_EQ(game->World()->VisibleRegion().V0, glm::vec3(0.0f));
    EXPECT_EQ(game->Spawner(), nullptr);

    game->StartGame(CharacterStats());
    ASSERT_NE(game->Spawner(), nullptr);
    Step();
    // Either result proves collection: the drop may still be flying, or may already have left the
    // world within this frame.
    EXPECT_TRUE(drop->FlyingToPlayer || game->World()->Gems().Count() == 0) << "collection runs once started";
    EXPECT_NE(game->World()->VisibleRegion().V0, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(game->Spawner()->_furthestFrustumCornerDistanceFromPlayer,
                    game->RegionCalculator().FurthestFrustumCornerDistanceFromPlayer());
}

TEST_F(RunControllerTest, RunningRunKeepsTheHeroOnTheGroundInTheSameFrame) {
    StartRun();
    struct Case {
        glm::vec3 pushed;
        glm::vec3 expected;
    };
    // The ground reaches 500 units each way from the centre in x and z. Each axis is clamped on
    // its own, so -700 and 650 become -500 and 500, y passes through, and a point inside stays
    // where it is.
    const Case cases[] = {
        {{700, 2, 0}, {500, 2, 0}},
        {{-700, 0, 650}, {-500, 0, 500}},
        {{10, 0, -501}, {10, 0, -500}},
        {{499, 0, 499}, {499, 0, 499}},
    };
    for (const Case& c : cases) {
        game->Player()->GetTransform().SetPosition(c.pushed);
        Step();
        EXPECT_EQ(game->Player()->Position(), c.expected);
    }
    // SceneDim holds full side lengths, x first and z second: 100 and 40 leave 50 and 20 on each
    // side, so 70 becomes 50 and -30 becomes -20. A changed size counts from the next frame
    // without a restart.
    game->SceneDim = {100, 40};
    game->Player()->GetTransform().SetPosition({70, 0, -30});
    Step();
    EXPECT_EQ(game->Player()->Position(), glm::vec3(50, 0, -20));
}

TEST_F(RunControllerTest, DevelopmentKeysActOnlyInDevelopmentMode) {
    StartRun();
    const int loads = engine.SceneLoadCount();
    Press({Key::P});
    Press({Key::Num0});
    Step();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Press({Key::E});
    Step();
    EXPECT_EQ(engine.SceneLoadCount(), loads) << "E restarts only in development mode";
}

TEST_F(RunControllerTest, TimeScaleKeysPauseDoubleAndHalveWithinLimits) {
    DevMode::SetEnabled(true);
    StartRun();
    // Each press takes effect from the next frame on.
    auto pressAndRead = [this](std::initializer_list<Key> keys) {
        Press(keys);
        Step();
        return Time::TimeScale();
    };
    EXPECT_FLOAT_EQ(pressAndRead({Key::P}), 0.0f);
    EXPECT_FLOAT_EQ(pressAndRead({Key::P}), 1.0f);
    const float doubled[] = {2, 4, 8, 16, 16};
    for (float expected : doubled) EXPECT_FLOAT_EQ(pressAndRead({Key::Num0}), expected);
    // Eight halvings take 16 to 16 / 256 = 0.0625; the next would give 0.03125 and stops at the
    // lower limit of 0.05.
    for (int i = 0; i < 8; ++i) pressAndRead({Key::Num9});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0625f);
    EXPECT_FLOAT_EQ(pressAndRead({Key::Num9}), 0.05f);
    EXPECT_FLOAT_EQ(pressAndRead({Key::Num9}), 0.05f);
    // At most one key a frame, in the order E, P, 0, 9.
    EXPECT_FLOAT_EQ(pressAndRead({Key::Num0, Key::Num9}), 0.1f);
    EXPECT_FLOAT_EQ(pressAndRead({Key::P}), 1.0f) << "a slow game counts as paused";
    EXPECT_FLOAT_EQ(pressAndRead({Key::P, Key::Num0}), 0.0f) << "P with 0 only toggles the pause";
    EXPECT_FLOAT_EQ(pressAndRead({Key::Num9, Key::P}), 1.0f);
}

TEST_F(RunControllerTest, RestartKeyReloadsAndSkipsTheRestOfThatFrame) {
    DevMode::SetEnabled(true);
    StartRun();
    const int gem = MakeGemTemplate("gem");
    PlayerScript* hero = game->Player();
    // Gem and hero share a spot 200 units beyond the ground's edge at 500, so both clamping and
    // collection would leave a trace.
    XpDropScript* drop = game->World()->CreateGem(gem, {700, 0, 0}, glm::quat(1, 0, 0, 0));
    hero->GetTransform().SetPosition({700, 0, 0});
    // Both starting values are wrong answers, so the test also fails if the late hook does not
    // run.
    glm::vec3 seenInLateStep(0.0f);
    bool flyingInLateStep = true;
    // The state is copied in the late step because the old run's hero and drop must not be read
    // once the scene has reloaded.
    probe->late = [&] {
        seenInLateStep = hero->Position();
        flyingInLateStep = drop->FlyingToPlayer;
    };
    const int loads = engine.SceneLoadCount();
    // Press runs a frame itself, so the restart has happened when it returns.
    Press({Key::E, Key::P});
    EXPECT_EQ(seenInLateStep, glm::vec3(700, 0, 0)) << "no clamping in the frame of the restart";
    EXPECT_FALSE(flyingInLateStep) << "no drop collection in the frame of the restart";
    // The pending scale is the one for the next frame; had P been handled as well, it would be 0.
    EXPECT_FLOAT_EQ(Time::PendingTimeScale(), 1.0f) << "E wins over P";
    EXPECT_EQ(engine.SceneLoadCount(), loads + 1);
    Step();
    EXPECT_EQ(recorder.levelReady, 2);
    EXPECT_EQ(game->Spawner(), nullptr) << "the new run waits for its start";
}

TEST_F(RunControllerTest, BossKilledClearsTheFieldAfterATenthOfRealTimeEvenWhenFrozen) {
    StartRun();
    const int grunt = MakeEnemyTemplate("grunt", false);
    const int boss = MakeEnemyTemplate("boss", true);
    const glm::vec3 hero = game->Player()->Position();
    // The distances straddle the 1000-unit reach: 20 and 990 fall inside and 1100 outside, while
    // the boss at 15 is well within it and survives by its kind alone.
    EnemyScript& near = Spawn(grunt, hero + glm::vec3(20, 0, 0));
    EnemyScript& edge = Spawn(grunt, hero + glm::vec3(0, 0, -990));
    EnemyScript& far = Spawn(grunt, hero + glm::vec3(1100, 0, 0));
    EnemyScript& theBoss = Spawn(boss, hero + glm::vec3(-15, 0, 0));
    Step();
    // With game time frozen, the 0.1 s delay can only run out in real time. The Step that follows
    // puts the new scale into effect.
    Time::SetTimeScale(0);
    Step();
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    const int kills = game->KillCount;

    handler->AddEvent(BossKilledEvent{});
    Step(2);  // delivered in the first of these frames; 1/30 s of real time has passed since
    EXPECT_TRUE(near.IsAlive()) << "the clear-out waits 0.1 s";
    // These frames bring the real time since delivery to 5/30 s, about 0.17 s, which is past the
    // 0.1 s wait.
    Step(4);
    EXPECT_FALSE(near.IsAlive());
    EXPECT_FALSE(edge.IsAlive());
    EXPECT_TRUE(far.IsAlive()) << "beyond 1000 units";
    EXPECT_TRUE(theBoss.IsAlive()) << "bosses are spared";
    EXPECT_EQ(game->KillCount, kills + 2) << "each removal from the world is one kill";
    EXPECT_EQ(game->EnemyCount(), 2);
}

TEST_F(RunControllerTest, KillCountRisesOncePerEnemyRemoved) {
    StartRun();
    const int grunt = MakeEnemyTemplate("grunt", false);
    EnemyScript& a = Spawn(grunt, {30, 0, 0});
    EnemyScript& b = Spawn(grunt, {-30, 0, 0});
    EXPECT_EQ(game->EnemyCount(), 2);
    game->World()->DestroyEnemy(&a);
    // A second removal of the same enemy is no second kill.
    game->World()->DestroyEnemy(&a);
    EXPECT_EQ(game->KillCount, 1);
    game->World()->DestroyEnemy(&b);
    EXPECT_EQ(game->KillCount, 2);
    EXPECT_EQ(game->EnemyCount(), 0);
}

TEST_F(RunControllerTest, AppPauseSavesTheRecordAndResumeDoesNot) {
    Load();
    Step();
    DataManager::GameData().money = 77;
    // The save happens within this call, as no frame runs before the record is read back.
    engine.SetAppPaused(true);
    Data stored;
    std::string problem;
    ASSERT_TRUE(Data::FromJson(PreferenceStore::Current().GetString(DataManager::kSaveKey), stored, problem));
    EXPECT_EQ(stored.money, 77);
    // A value that differs from the saved one would reveal a write on resume: the record must
    // still say 77.
    DataManager::GameData().money = 88;
    engine.SetAppPaused(false);
    ASSERT_TRUE(Data::FromJson(PreferenceStore::Current().GetString(DataManager::kSaveKey), stored, problem));
    EXPECT_EQ(stored.money, 77);
}

TEST_F(RunControllerTest, DestroyedRunControllerHearsNoMoreEvents) {
    Load();
    Step();
    PlayerScript* hero = game->Player();
    const int listeners = handler->ListenerCount();
    game->GetEntity().Destroy();
    Step();
    EXPECT_EQ(handler->ListenerCount(), listeners - 1);
    // The hero stays; its magnet no longer reaches the run controller it came from.
    EXPECT_FALSE(static_cast<bool>(hero->CollectDropsInRange));
    hero->OnDropCollected(DropType::Magnet, 50);
    // Events the run controller would react to are delivered to the others only.
    handler->AddEvent(LevelReadyEvent(nullptr, nullptr, nullptr));
    handler->AddEvent(BossKilledEvent{});
    // The events are still queued here, so this is the count before delivery; a run controller
    // that heard level-ready would raise it.
    const int games = DataManager::GameData().gameCount;
    Step(10);  // past the magnet's 0.2 s delay
    EXPECT_EQ(DataManager::GameData().gameCount, games);
    // The recorder heard the second level-ready, so the events were delivered and the unchanged
    // game count is not for want of them.
    EXPECT_EQ(recorder.levelReady, 2);
}

TEST_F(RunControllerTest, UnloadingTheSceneTakesTheRunControllerOffTheWorld) {
    StartRun();
    const int grunt = MakeEnemyTemplate("grunt", false);
    EnemyScript& enemy = Spawn(grunt, {30, 0, 0});
    GameManager* old = game;
    World* world = game->World();
    // -1 and 99 are values the hook should not produce, so the checks below also fail if it never
    // runs.
    int killsAfter = -1;
    std::size_t listenersLeft = 99;
    // The probe's destruction hook runs after the run controller's, before anything is freed.
    probe->destroy = [&] {
        // The run controller must be off the listener list by now, or removing the enemy would
        // call into it and raise its count.
        listenersLeft = world->Listeners.size();
        world->DestroyEnemy(&enemy);
        killsAfter = old->KillCount;
    };
    const int kills = game->KillCount;
    // The old scene is torn down before LoadScene returns, so the hook has already run when the
    // checks are made.
    engine.LoadScene(1);
    EXPECT_EQ(listenersLeft, 0u);
    EXPECT_EQ(killsAfter, kills) << "a removal after the run controller went away is not counted";
}

}  // namespace
}  // namespace vesk::test
