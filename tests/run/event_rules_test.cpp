// Listeners that join during a delivery.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
        if (then) std::exchange(then, nullptr)();
    }
    std::function<void()> then;

private:
    std::string _name;
    std::vector<std::string>* _j;
};

TEST_F(RunTest, AListenerAddedDuringAnEventHearsFromTheNextEventOn) {
    EventHandler& handler = S().CreateEntity("events").AddComponent<EventHandler>();
    std::vector<std::string> journal;
    JoiningListener a("a", journal), b("b", journal);
    handler.AddListener(&a);
    a.then = [&] { handler.AddListener(&b); };
    handler.AddEvent(LevelUpEvent(nullptr, 1));
    handler.AddEvent(LevelUpEvent(nullptr, 2));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

}  // namespace
}  // namespace vesk::test
