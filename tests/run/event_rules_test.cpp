// Listeners that join during a delivery.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "run/event_dispatcher.h"
#include "run/event_handler.h"
#include "run_fixture.h"

namespace vesk::test {
namespace {

/// Notes "<name>:<level>" for each level-up and runs `then` after the first one.
class JoiningListener : public IEventListener {
public:
    JoiningListener(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _j(&journal) {}
    void OnLevelUp(const LevelUpEvent& e) override {
        _j->push_back(_name + ":" + std::to_string(e.CurrentLevel));
        // The hook is emptied before it runs, so it fires for the first level-up only and a second
        // one cannot register the same listener again.
        if (then) std::exchange(then, nullptr)();
    }
    std::function<void()> then;

private:
    std::string _name;
    // Borrowed, so the journal must outlive the listener.
    std::vector<std::string>* _j;
};

TEST_F(RunTest, AListenerAddedDuringAnEventHearsFromTheNextEventOn) {
    EventHandler& handler = S().CreateEntity("events").AddComponent<EventHandler>();
    std::vector<std::string> journal;
    JoiningListener a("a", journal), b("b", journal);
    handler.AddListener(&a);
    a.then = [&] { handler.AddListener(&b); };
    handler.AddEvent(LevelUpEvent(nullptr, 1));
    // Both events are queued before the frame, so the join happens between two deliveries of the
    // same late step.
    handler.AddEvent(LevelUpEvent(nullptr, 2));
    Frame();
    // Level 1 reaches only a, whose hook adds b while that event is still being delivered; level 2
    // then reaches a and b in registration order.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

struct Joiner {
    std::vector<int>* log = nullptr;
    EventDispatcher<int>* dispatcher = nullptr;
    Joiner* next = nullptr;
    int id = 0;
    void Hear(int v) {
        // The id goes in the hundreds, so id 1 hearing 5 logs 105.
        log->push_back(id * 100 + v);
        if (next) {
            // Clearing next while binding it keeps later notifications from registering the same
            // target twice.
            dispatcher->RegisterTo(EventDispatcher<int>::Bind<&Joiner::Hear>(std::exchange(next, nullptr)));
        }
    }
};

TEST(EventDispatcherRules, ACallbackRegisteredDuringANotificationIsCalledFromTheNextOne) {
    std::vector<int> log;
    EventDispatcher<int> d;
    Joiner late{&log, &d, nullptr, 2};
    Joiner first{&log, &d, &late, 1};
    d.RegisterTo(EventDispatcher<int>::Bind<&Joiner::Hear>(&first));
    d.NotifyAll(5);
    EXPECT_EQ(log, std::vector<int>{105});
    d.NotifyAll(6);
    // The second notification adds 106 from first, then 206 from late.
    EXPECT_EQ(log, (std::vector<int>{105, 106, 206}));
}

}  // namespace
}  // namespace vesk::test
