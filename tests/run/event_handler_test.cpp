// The queued game events: delivery order and timing in the frame, listener registration rules,
// the missing-event error, the hit numbers, and the synchronous dispatcher.
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"
#include "platform/ui/world_text.h"
#include "run/event_dispatcher.h"
#include "run/event_handler.h"
#include "run/floating_text_script.h"
#include "run/name_table.h"
#include "run_fixture.h"

namespace vesk::test {
namespace {

/// Writes "<name>:<event>" for each delivery into a shared journal.
class JournalListener : public IEventListener {
public:
    JournalListener(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _j(&journal) {}
    void OnLevelUp(const LevelUpEvent& e) override { Note("levelup" + std::to_string(e.CurrentLevel)); }
    void OnPlayerDeath(const PlayerDeathEvent&) override { Note("death"); }
    void OnCoinCollected(const CoinCollectedEvent& e) override {
        Note("coins" + std::to_string(e.CollectedCoinAmount()));
    }
    void OnLevelReady(const LevelReadyEvent&) override { Note("ready"); }
    void OnNewWaveStarted(const WaveStartEvent&) override { Note("wave"); }
    void OnKillAll(const KillAllEvent&) override { Note("killall"); }
    void OnFinalBossReached(const FinalBossReached& e) override { Note(e.enemy ? "boss" : "boss(none)"); }
    void OnSkillDamageTaken(const SkillDamageEvent& e) override { Note(std::string(e.skillName)); }
    void OnSkillSelected(const SkillSelectedEvent&) override { Note("selected"); }
    void OnReviveCompleted(const ReviveCompletedEvent&) override { Note("revived"); }
    void OnBossKilled(const BossKilledEvent&) override {
        Note("bosskilled");
        if (Then) Then();
    }
    void OnSkillChestCollected(const SkillChestCollectedEvent&) override { Note("chest"); }
    std::function<void()> Then;

private:
    void Note(const std::string& what) { _j->push_back(_name + ":" + what); }
    std::string _name;
    std::vector<std::string>* _j;
};

/// A late-step component that runs after event delivery (in the factory's frame-end group).
class LateQueuer final : public Component {
    VESK_COMPONENT(LateQueuer)
public:
    LateQueuer() = default;
    EventHandler* Handler = nullptr;
    LateGroup GetLateGroup() const override { return LateGroup::FactoryFrameEnd; }
    void OnLateUpdate() override {
        if (Handler) Handler->AddEvent(KillAllEvent{});
        Handler = nullptr;
    }
};

class EventHandlerTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        handler = &S().CreateEntity("events").AddComponent<EventHandler>();
    }
    EventHandler* handler = nullptr;
    std::vector<std::string> journal;
};

TEST_F(EventHandlerTest, DeliversInQueueOrderToEveryListenerInTheLateStep) {
    JournalListener a("a", journal), b("b", journal);
    handler->AddListener(&a);
    handler->AddEvent(LevelUpEvent(nullptr, 2));
    handler->AddEvent(CoinCollectedEvent(nullptr, 5));
    handler->AddListener(&b);  // registered after the events were queued, before the late step
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:levelup2", "b:levelup2", "a:coins5", "b:coins5"}));
    EXPECT_EQ(handler->QueuedEventCount(), 0);

    // Every kind reaches its own operation.
    journal.clear();
    const std::string_view name = NameTable::Intern("KnifeProjectile");
    for (const GameEvent& e :
         {GameEvent(LevelReadyEvent(nullptr, nullptr, nullptr)), GameEvent(PlayerDeathEvent(nullptr)),
          GameEvent(WaveStartEvent(nullptr)), GameEvent(KillAllEvent{}), GameEvent(FinalBossReached(nullptr)),
          GameEvent(SkillDamageEvent(name, 3)), GameEvent(SkillSelectedEvent(nullptr)),
          GameEvent(ReviveCompletedEvent{}), GameEvent(BossKilledEvent{}),
          GameEvent(SkillChestCollectedEvent{})})
        handler->AddEvent(e);
    handler->RemoveListener(&b);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ready", "a:death", "a:wave", "a:killall", "a:boss(none)",
                                                 "a:KnifeProjectile", "a:selected", "a:revived",
                                                 "a:bosskilled", "a:chest"}));
}

TEST_F(EventHandlerTest, DuplicateRegistrationsAndRemovalOfOne) {
    JournalListener a("a", journal);
    handler->AddListener(&a);
    handler->AddListener(&a);
    handler->AddEvent(KillAllEvent{});
    Frame();
    EXPECT_EQ(journal.size(), 2u);
    handler->RemoveListener(&a);
    handler->AddEvent(KillAllEvent{});
    Frame();
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(handler->ListenerCount(), 1);
}

TEST_F(EventHandlerTest, ChangesMadeDuringDeliveryTakeEffectSafely) {
    JournalListener a("a", journal), b("b", journal);
    handler->AddListener(&a);
    handler->AddListener(&b);
    // a, hearing the boss die, queues a new event and removes b before b is called.
    a.Then = [&] {
        handler->AddEvent(LevelUpEvent(nullptr, 9));
        handler->RemoveListener(&b);
    };
    handler->AddEvent(BossKilledEvent{});
    handler->AddEvent(KillAllEvent{});
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:bosskilled", "a:killall"}));
    a.Then = nullptr;
    Frame();  // what a queued during delivery arrives in the next late step
    EXPECT_EQ(journal.back(), "a:levelup9");
    EXPECT_EQ(handler->ListenerCount(), 1);

    // An event queued by a late step that runs after delivery waits for the next frame.
    journal.clear();
    S().CreateEntity("late").AddComponent<LateQueuer>().Handler = handler;
    Frame();
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, std::vector<std::string>{"a:killall"});
}

TEST_F(EventHandlerTest, MissingEventIsAnErrorAndTheQueueIsEmptied) {
    JournalListener a("a", journal);
    handler->AddListener(&a);
    handler->AddEvent(KillAllEvent{});
    handler->AddEvent(GameEvent{});
    handler->AddEvent(BossKilledEvent{});
    try {
        handler->ProcessEvents();
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "e");
    }
    EXPECT_EQ(journal, std::vector<std::string>{"a:killall"});
    EXPECT_EQ(handler->QueuedEventCount(), 0);
    handler->ProcessEvents();
    EXPECT_EQ(journal.size(), 1u);  // nothing delivered twice
}

TEST_F(EventHandlerTest, DeliveryAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    JournalListener a("a", journal);
    struct Quiet : IEventListener {
        int n = 0;
        void OnKillAll(const KillAllEvent&) override { ++n; }
    } quiet;
    handler->AddListener(&quiet);
    const std::string_view name = NameTable::Intern("Fireball");
    auto burst = [&] {
        for (int i = 0; i < 1000; ++i) {
            handler->AddEvent(KillAllEvent{});
            handler->AddEvent(SkillDamageEvent(name, 1.0f));
            handler->AddEvent(HpEvent(nullptr, glm::vec3(0.0f), 0.0f));
        }
        Frame();
    };
    burst();
    burst();
    AllocScope scope;
    burst();
    EXPECT_EQ(scope.Delta(), 0u);
    EXPECT_EQ(quiet.n, 3000);
}

// --- Dispatcher -----------------------------------------------------------------------------------

struct Target {
    std::vector<int>* log = nullptr;
    int id = 0;
    EventDispatcher<int>* dispatcher = nullptr;
    void Hear(int v) {
        log->push_back(id * 100 + v);
        if (dispatcher) dispatcher->UnregisterFrom(EventDispatcher<int>::Bind<&Target::Hear>(this));
    }
};
std::vector<int>* g_freeLog = nullptr;
void FreeHear(int v) {
    g_freeLog->push_back(-v);
}

TEST(EventDispatcherTest, UnregisterRemovesEveryRegistrationEvenDuringNotification) {
    std::vector<int> log;
    g_freeLog = &log;
    EventDispatcher<int> d;
    Target t1{&log, 1}, t2{&log, 2};
    const auto a1 = EventDispatcher<int>::Bind<&Target::Hear>(&t1);
    const auto a2 = EventDispatcher<int>::Bind<&Target::Hear>(&t2);
    d.RegisterTo(a1);
    d.RegisterTo(a2);
    d.RegisterTo(a1);
    d.RegisterTo(EventDispatcher<int>::Function<&FreeHear>());
    d.NotifyAll(7);
    EXPECT_EQ(log, (std::vector<int>{107, 207, 107, -7}));
    d.UnregisterFrom(a1);  // swap-removes both, from the last: [a2, free]
    EXPECT_EQ(d.Count(), 2);
    log.clear();
    d.NotifyAll(3);
    EXPECT_EQ(log, (std::vector<int>{-3, 203}));
    log.clear();
    // A callback that lets go of itself while being notified: the others are still called once.
    t2.dispatcher = &d;
    d.NotifyAll(1);
    EXPECT_EQ(log, (std::vector<int>{-1, 201}));
    EXPECT_EQ(d.Count(), 1);
    d.Clear();
    log.clear();
    d.NotifyAll(2);
    EXPECT_TRUE(log.empty());
}

// --- Hit numbers ----------------------------------------------------------------------------------

class HitNumberTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Entity& t = TemplateStore::Current().Create("hit number");
        t.AddComponent<FloatingTextScript>();
        TemplateStore::Current().CreateChild(t, "label").AddComponent<WorldText>();
        handler = &S().CreateEntity("events").AddComponent<EventHandler>();
        handler->FloatingTextTemplate = t.TemplateId();
        Entity& e = S().CreateEntity("enemy");
        e.GetTransform().SetPosition({10, 0, 0});
        enemy = std::make_unique<EntityCharacter>(e);
    }
    void Hit(float amount) {
        handler->AddEvent(HpEvent(enemy.get(), enemy->Position(), amount));
        Frame();
    }
    const HitUIElement* Element() { return handler->HitUI().Find(enemy.get()); }
    std::string Shown() { return Element()->Text()->View()->Text; }

    EventHandler* handler = nullptr;
    std::unique_ptr<EntityCharacter> enemy;
};

TEST_F(HitNumberTest, HitsWithinTheTimeoutAddUpIntoOneGrowingNumber) {
    Hit(-10);
    ASSERT_NE(Element(), nullptr);
    FloatingTextScript* text = Element()->Text();
    const FloatingTextScript& tmpl =
        *TemplateStore::Current().Get(handler->FloatingTextTemplate).GetComponent<FloatingTextScript>();
    EXPECT_EQ(Shown(), "10");
    EXPECT_FLOAT_EQ(text->CurrentScale(), 1.0f);
    EXPECT_EQ(text->CurrentColor(), tmpl.startColor);
    EXPECT_NEAR(text->GetTransform().Position().y, 6.0f, 1e-4);  // placed 6 units above the character

    Hit(-10);
    EXPECT_EQ(Shown(), "20");
    EXPECT_FLOAT_EQ(text->CurrentScale(), 1.2f);
    Hit(-10);
    EXPECT_EQ(Shown(), "30");
    EXPECT_FLOAT_EQ(text->CurrentScale(), 1.44f);
    EXPECT_NE(text->CurrentColor(), tmpl.startColor);  // shifting towards maxColor
    EXPECT_EQ(Element()->Text(), text);

    // 0.6 s later the number is gone and a new hit starts a new one.
    Frame(18);
    EXPECT_EQ(Element(), nullptr);
    EXPECT_FALSE(text->GetEntity().ActiveSelf());  // given back to the factory
    Hit(-4.7f);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(handler->HitUI().ElementCount(), 1);
}

TEST_F(HitNumberTest, HealsShowInTheHealColourAndZeroOrNaNShowsNothing) {
    Hit(0.0f);
    Hit(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(handler->HitUI().ElementCount(), 0);
    Hit(25.0f);
    FloatingTextScript* text = Element()->Text();
    EXPECT_EQ(Shown(), "25");
    EXPECT_FLOAT_EQ(text->CurrentScale(), 1.5f);
    EXPECT_EQ(text->CurrentColor(), text->hpColor);
}

TEST_F(HitNumberTest, SumsBeyondAnyIntegerStillShowTheirDigits) {
    Hit(-0x1p70f);  // 2^70, exactly representable
    EXPECT_EQ(Shown(), "1180591620717411303424");
    Hit(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(Shown(), "inf");
    EXPECT_FLOAT_EQ(Element()->Text()->CurrentScale(), 1.2f);  // still styled as damage
}

// Many characters at once, some numbers timing out while others are hit: every character keeps
// exactly its own running sum, and once the manager is full a new character gets no number until
// one times out. Small managers over 120 characters make long probe runs and many removals from the
// middle of them: 48 numbers in 128 slots, and tiny tables (5 in 16, 2 in 4) whose runs often wrap
// past the table's end.
TEST_F(HitNumberTest, ACrowdKeepsOneRunningSumPerCharacterAsNumbersComeAndGo) {
    constexpr float kTimeout = 0.5f;
    std::vector<std::unique_ptr<EntityCharacter>> crowd;
    for (int i = 0; i < 120; ++i) crowd.push_back(std::make_unique<EntityCharacter>(S().CreateEntity("c")));
    for (const int kCapacity : {48, 5, 2}) {
        SCOPED_TRACE(kCapacity);
        HitUIManager m(handler->FloatingTextTemplate, kTimeout, kCapacity);
        struct Shown {
            float sum;
            float timeout;
        };
        std::map<const ICharacter*, Shown> model;
        std::uint32_t rng = 12345;
        auto next = [&rng](std::uint32_t n) {
            rng = rng * 1664525u + 1013904223u;
            return (rng >> 8) % n;
        };
        int refused = 0;
        for (int frame = 0; frame < 200; ++frame) {
            const int hits = static_cast<int>(next(frame % 40 < 20 ? 30 : 3));  // bursts and lulls
            for (int h = 0; h < hits; ++h) {
                EntityCharacter* c = crowd[next(static_cast<std::uint32_t>(crowd.size()))].get();
                const float amount = -static_cast<float>(1 + next(9));
                m.OnHpEvent(HpEvent(c, c->Position(), amount));
                if (auto it = model.find(c); it != model.end()) {
                    it->second = {it->second.sum + amount, kTimeout};
                } else if (static_cast<int>(model.size()) < kCapacity) {
                    model[c] = {amount, kTimeout};
                } else {
                    ++refused;
                }
            }
            m.Update(kDt);
            for (auto it = model.begin(); it != model.end();)
                it = (it->second.timeout -= kDt) <= 0 ? model.erase(it) : std::next(it);

            ASSERT_EQ(m.ElementCount(), static_cast<int>(model.size())) << "frame " << frame;
            for (const auto& c : crowd) {
                const HitUIElement* e = m.Find(c.get());
                const auto it = model.find(c.get());
                ASSERT_EQ(e != nullptr, it != model.end()) << "frame " << frame;
                if (e) {
                    ASSERT_EQ(e->Character(), c.get());
                    ASSERT_EQ(e->Damage(), it->second.sum) << "frame " << frame;
                }
            }
        }
        EXPECT_GT(refused, 0) << "the bursts should fill the manager";
    }
}

// A kill-all over 2 000 enemies: one number each, and neither the hits nor the frames after them
// allocate once the numbers' pool holds enough. (The numbers carry no label here: what a label costs
// to show belongs to the interface layer, not to the bookkeeping of the numbers.)
TEST_F(HitNumberTest, AKillAllOverTwoThousandEnemiesShowsEveryNumberWithoutAllocating) {
    constexpr int kCrowd = 2000;
    Entity& bare = TemplateStore::Current().Create("bare number");
    bare.AddComponent<FloatingTextScript>();
    handler->FloatingTextTemplate = bare.TemplateId();
    handler->HitUI().SetFloatingTextTemplate(bare.TemplateId());
    std::vector<std::unique_ptr<EntityCharacter>> crowd;
    for (int i = 0; i < kCrowd; ++i)
        crowd.push_back(std::make_unique<EntityCharacter>(S().CreateEntity("c")));
    {
        // Fill the numbers' pool with clones that have been out once (and so have started).
        std::vector<Entity*> warm;
        for (int i = 0; i < kCrowd + 16; ++i) warm.push_back(&Factory().Instantiate(bare.TemplateId()));
        Frame();
        for (Entity* e : warm) Factory().Release(e);
        Frame();
    }
    auto hitAll = [&](int count) {
        for (int i = 0; i < count; ++i) {
            EntityCharacter* c = crowd[static_cast<std::size_t>(i)].get();
            handler->AddEvent(HpEvent(c, c->Position(), -2000000000.0f));
        }
        Frame();
    };
    hitAll(1);  // the first number of the run, and the first frame's own costs
    Frame(18);
    ASSERT_GE(handler->HitUI().Capacity(), kCrowd);

    AllocScope scope;
    hitAll(kCrowd);
    EXPECT_EQ(handler->HitUI().ElementCount(), kCrowd);
    for (int i = 0; i < kCrowd; i += 97) {
        const HitUIElement* e = handler->HitUI().Find(crowd[static_cast<std::size_t>(i)].get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Character(), crowd[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(e->Damage(), -2000000000.0f);
    }
    Frame(18);
    EXPECT_EQ(handler->HitUI().ElementCount(), 0);
    if (AllocCounter::Active()) {
        EXPECT_EQ(scope.Delta(), 0u);
    }
}

}  // namespace
}  // namespace vesk::test
