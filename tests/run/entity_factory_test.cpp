// The pooling entity factory, its manager, the non-pooling variant and the template pool system.
#include <glm/gtc/quaternion.hpp>

#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "run/null_entity_factory.h"
#include "run/template_pool_system.h"
#include "run_fixture.h"

namespace vesk::test {
namespace {

/// Writes down the order of the hooks a pooled component hears and whether it was active then.
class HookJournal final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(HookJournal)
public:
    HookJournal() = default;
    std::string Journal;
    void OnCreate() override { Journal += "create;"; }
    void OnEnable() override { Journal += "enable;"; }
    void OnDisable() override { Journal += "disable;"; }
    void OnInit() override {
        Journal += GetEntity().ActiveInHierarchy() ? "init(active);" : "init(inactive);";
    }
};

using EntityFactoryTest = RunTest;

TEST_F(EntityFactoryTest, ReleasedEntityIsReusedAndCounted) {
    const int t = MakeTemplate<HookJournal>("gem");
    Entity& a = Factory().Instantiate(t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(a.ActiveInHierarchy());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1, 2, 3));
    Factory().Release(&a);
    EXPECT_FALSE(a.ActiveSelf());

    Entity& b = Factory().Instantiate(t, glm::vec3(4, 5, 6), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(b.ActiveInHierarchy());
    EXPECT_EQ(b.GetTransform().Position(), glm::vec3(4, 5, 6));

    const EntityFactoryStatistics s = Factory().GetStatistics();
    EXPECT_EQ(s.AllocCount, 1);
    EXPECT_EQ(s.RequestCount, 2);
    EXPECT_EQ(s.PoolCount, 1);
    EXPECT_EQ(s.Free, 0);
    EXPECT_EQ(s.InUse, 0);
    // No frame counted yet: the per-frame figures read 0 instead of dividing by zero.
    EXPECT_EQ(s.ToString(),
              "InUse:0\nWatched:0\nFree:0\nPool:1\nRequestCount:2\nAllocCount:1\nAllocPerFrame:0."
              "00\nReqPerFrame:0.00");
    Frame(4);
    EXPECT_EQ(Factory().GetStatistics().FrameCount, 4);
    EXPECT_NE(Factory().GetStatistics().ToString().find("AllocPerFrame:0.25\nReqPerFrame:0.50"),
              std::string::npos);
}

TEST_F(EntityFactoryTest, TypedRequestInitialisesWhileInactiveThenActivates) {
    const int t = MakeTemplate<HookJournal>("zone");
    HookJournal* first = Factory().Instantiate<HookJournal>(t, glm::vec3(0.0f));
    EXPECT_EQ(first->Journal, "create;init(inactive);enable;");
    EXPECT_TRUE(first->GetEntity().ActiveInHierarchy());

    Factory().Release(first);
    first->Journal.clear();
    HookJournal* again = Factory().Instantiate<HookJournal>(t, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Journal, "init(inactive);enable;");

    // doNotEnable leaves an untyped request inactive; a template without the component is an error.
    Entity& quiet = Factory().Instantiate(t, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), false, true);
    EXPECT_FALSE(quiet.ActiveSelf());
    EXPECT_EQ(quiet.GetComponent<HookJournal>()->Journal, "create;");
    const int bare = MakeTemplate<XpDropScript>("bare");
    EXPECT_THROW(Factory().Instantiate<HookJournal>(bare), NullReferenceError);
    EXPECT_EQ(Pool(bare)->FreeCount(), 1);  // the clone went back to its pool
    EXPECT_THROW(Factory().Instantiate(99), IndexOutOfRangeError);
}

TEST_F(EntityFactoryTest, ReusedEntityGetsTheTemplateScaleBack) {
    Entity& tmpl = TemplateStore::Current().Create("big");
    tmpl.GetTransform().SetLocalScale(glm::vec3(2.0f));
    Entity& a = Factory().Instantiate(tmpl.TemplateId());
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(2.0f));
    a.GetTransform().SetLocalScale(glm::vec3(7.0f));
    Factory().Release(&a);
    Entity& b = Factory().Instantiate(tmpl.TemplateId());
    EXPECT_EQ(&b, &a);
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(EntityFactoryTest, SelfDeactivatedEffectReturnsAfterTheNextUpdate) {
    const int t = MakeTemplate<HookJournal>("puff");
    Entity& fx = Factory().Instantiate(t, glm::vec3(0.0f), true);
    EXPECT_EQ(Factory().GetStatistics().Watched, 1);
    Frame();
    EXPECT_EQ(Factory().GetStatistics().Watched, 1);  // still playing
    fx.SetActive(false);                              // the effect switches itself off
    EXPECT_EQ(Factory().GetStatistics().Free, 0);
    Frame();
    EXPECT_EQ(Factory().GetStatistics().Watched, 0);
    EXPECT_EQ(Factory().GetStatistics().Free, 1);
    EXPECT_EQ(&Factory().Instantiate(t), &fx);

    // Released by hand and then deactivated: it is on the free list once, not twice.
    Entity& fx2 = Factory().Instantiate(t, glm::vec3(0.0f), true);
    Factory().Release(&fx2);
    Frame();
    EXPECT_EQ(Factory().GetStatistics().Free, 1);
}

TEST_F(EntityFactoryTest, RefusesNullUnknownAndRepeatedReleases) {
    const int t = MakeTemplate<HookJournal>("coin");
    LogCapture log;
    Factory().Release(static_cast<Entity*>(nullptr));
    EXPECT_TRUE(log.Contains("Attempting to release null obj."));

    Entity& stranger = S().CreateEntity("not pooled");
    Factory().Release(&stranger);
    EXPECT_TRUE(stranger.ActiveSelf());  // no pool knows it: left alone

    // A second release must not put the entity on the free list twice (it would be handed out to
    // two owners at once).
    Entity& a = Factory().Instantiate(t);
    Factory().Release(&a);
    Factory().Release(&a);
    EXPECT_EQ(Factory().GetStatistics().Free, 1);
    Entity& b = Factory().Instantiate(t);
    Entity& c = Factory().Instantiate(t);
    EXPECT_NE(&b, &c);
}

TEST_F(EntityFactoryTest, VanishedEntitiesAreSkippedWithWarnings) {
    const int t = MakeTemplate<HookJournal>("spark");
    Entity& a = Factory().Instantiate(t);
    Entity& b = Factory().Instantiate(t);
    Factory().Release(&a);
    Factory().Release(&b);
    S().DestroyImmediate(b);  // destroyed by other code while on the free list (on top)
    LogCapture log;
    EXPECT_EQ(&Factory().Instantiate(t), &a);
    EXPECT_TRUE(log.Contains("1 null objects found in pool"));

    Entity& watched = Factory().Instantiate(t, glm::vec3(0.0f), true);
    S().DestroyImmediate(watched);
    Frame();
    EXPECT_TRUE(log.Contains("spark is null"));
    EXPECT_EQ(Factory().GetStatistics().Watched, 0);
}

TEST_F(EntityFactoryTest, HintPrewarmsAndManagerClearsAtSceneStart) {
    const int t = MakeTemplate<HookJournal>("bolt");
    Factory().Hint(t, 3);
    Factory().Hint(t, 0);
    EntityFactoryStatistics s = Factory().GetStatistics();
    EXPECT_EQ(s.Free, 3);
    EXPECT_EQ(s.AllocCount, 3);
    Entity& pooled = Factory().Instantiate(t);
    Handle<Entity> h(&pooled);
    Factory().Release(&pooled);

    // A new scene's manager discards what the previous run left.
    engine.RegisterSceneBuilder("next",
                                [](Scene& s2) { s2.CreateEntity("m").AddComponent<EntityFactoryManager>(); });
    engine.SetSceneList({"next"});
    engine.LoadScene(0);
    Frame();
    EXPECT_FALSE(h);
    s = Factory().GetStatistics();
    EXPECT_EQ(s.PoolCount, 0);
    EXPECT_EQ(s.Free, 0);
    EXPECT_EQ(s.FrameCount, 1);
    Entity& fresh = Factory().Instantiate(t);
    EXPECT_EQ(&fresh.GetScene(), &engine.ActiveScene());
}

// Pools' lists are lent to the next scene's pools of any template: one that held a big crowd must
// not stay big, or a process playing run after run would hold more memory with every run.
TEST_F(EntityFactoryTest, ANewScenesPoolsStartWithListsOfTheirFirstSize) {
    const int crowd = MakeTemplate<HookJournal>("crowd");
    const int spark = MakeTemplate<HookJournal>("spark");
    Factory().Hint(crowd, 3 * EntityPool::kInitialCapacity);
    ASSERT_GE(Pool(crowd)->FreeCapacity(), 3 * EntityPool::kInitialCapacity);

    engine.RegisterSceneBuilder("next",
                                [](Scene& s2) { s2.CreateEntity("m").AddComponent<EntityFactoryManager>(); });
    engine.SetSceneList({"next"});
    engine.LoadScene(0);
    Frame();
    Factory().Hint(spark, 3);
    Factory().Hint(crowd, 2);
    EXPECT_EQ(Pool(spark)->FreeCapacity(), EntityPool::kInitialCapacity);
    EXPECT_EQ(Pool(crowd)->FreeCapacity(), EntityPool::kInitialCapacity);
    EXPECT_EQ(Pool(spark)->FreeCount(), 3);
}

TEST_F(EntityFactoryTest, SteadyRequestsAndReleasesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    const int t = MakeTemplate<Projectile>("knife");
    const int fx = MakeTemplate<XpDropScript>("hit");
    Entity* out[64];
    auto cycle = [&] {
        for (Entity*& e : out) e = &Factory().Instantiate(t, glm::vec3(1.0f), glm::quat(1, 0, 0, 0));
        for (Entity* e : out) Factory().Release(e);
        for (int i = 0; i < 8; ++i) Factory().Instantiate(fx, glm::vec3(0.0f), true).SetActive(false);
        Frame();
    };
    cycle();  // warm-up: clones, list growth and the scene's own first-use storage
    cycle();
    AllocScope scope;
    for (int i = 0; i < 10; ++i) cycle();
    EXPECT_EQ(scope.Delta(), 0u);
}

TEST_F(EntityFactoryTest, NullFactoryClonesEveryTimeAndDestroysOnRelease) {
    const int t = MakeTemplate<HookJournal>("rock");
    NullEntityFactory f;
    Entity& a = f.Instantiate(t);
    Entity& b = f.Instantiate(t);
    EXPECT_NE(&a, &b);
    HookJournal* typed = f.Instantiate<HookJournal>(t);
    EXPECT_EQ(typed->Journal, "create;init(inactive);enable;");
    Handle<Entity> ha(&a);
    f.Release(&a);
    Entity& fx = f.Instantiate(t, glm::vec3(0.0f), true);
    Handle<Entity> hfx(&fx);
    fx.SetActive(false);
    f.Update();
    Frame();  // destruction happens at the end of a frame
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hfx);
    const EntityFactoryStatistics s = f.GetStatistics();
    EXPECT_EQ(s.FrameCount, 1);
    EXPECT_EQ(s.AllocCount + s.RequestCount + s.Free + s.Watched + s.PoolCount, 0);
}

// --- Template pool system -------------------------------------------------------------------------

class TemplatePoolSystemTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        TemplatePoolSystem::Init();
        t = MakeTemplate<HookJournal>("particle");
    }
    TemplatePoolSystem& Sys() { return TemplatePoolSystem::Instance(); }
    int t = -1;
};

TEST_F(TemplatePoolSystemTest, RecyclesTheOldestOnceOverTheLimit) {
    TemplatePoolSystem::Pool* pool = Sys().CreatePool(t, 7, 5);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->inPoolCount(), 7);
    std::vector<Entity*> out;
    for (int i = 0; i < 7; ++i) out.push_back(Sys().GetObject(*pool));
    EXPECT_EQ(pool->inPoolCount(), 0);
    for (Entity* e : out) EXPECT_TRUE(e->ActiveInHierarchy());

    // Queue empty and 7 > 5 out: the oldest is taken back and handed out again.
    Entity* next = Sys().GetObject(*pool);
    EXPECT_EQ(next, out[0]);
    EXPECT_EQ(static_cast<int>(pool->outOfPool.size()), 7);
    EXPECT_EQ(pool->outOfPool.back().Get(), out[0]);
    EXPECT_EQ(pool->outOfPool.front().Get(), out[1]);

    // Within the limit an empty queue makes a new entity instead.
    TemplatePoolSystem::Pool* small = Sys().CreatePool(MakeTemplate<HookJournal>("star"), 0, 5);
    Entity* made = Sys().GetObject(*small);
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(small->outOfPool.size(), 1u);
}

TEST_F(TemplatePoolSystemTest, DisableAndResetReturnEntitiesToTheQueue) {
    Entity& holder = S().CreateEntity("ui parent");
    TemplatePoolSystem::Pool* pool = Sys().CreatePool(t, 2, 10, &holder);
    LogCapture log;
    EXPECT_EQ(Sys().CreatePool(t, 2, 10), nullptr);
    EXPECT_TRUE(log.Contains("particle"));
    EXPECT_TRUE(Sys().PoolExists(t));

    Entity* a = Sys().GetObject(t, glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
    Entity* b = Sys().GetObject(*pool);
    EXPECT_EQ(a->GetTransform().Position(), glm::vec3(3, 0, 0));
    a->GetTransform().SetParent(nullptr);
    Sys().Disable(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &holder.GetTransform());
    Sys().Disable(*pool, *a);  // already queued: nothing
    EXPECT_EQ(pool->inPoolCount(), 1);
    Sys().ResetPool(*pool);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool->inPoolCount(), 2);
    EXPECT_TRUE(pool->outOfPool.empty());
    EXPECT_THROW(Sys().GetObject(MakeTemplate<HookJournal>("none"), glm::vec3(0.0f), glm::quat(1, 0, 0, 0)),
                 ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace vesk::test
