// Every listener of the level-ready event sees this run's game count, whatever its place in the
// list: the first-run interstitial grace and analytics read it there.
#include <gtest/gtest.h>

#include "progression/data_manager.h"
#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

struct CountProbe : IEventListener {
    int seen = -1;
    void OnLevelReady(const LevelReadyEvent&) override { seen = DataManager::GameData().gameCount; }
};

TEST_F(RunControllerTest, AListenerAheadOfTheRunControllerSeesThisRunsGameCount) {
    CountProbe first;
    Load();
    handler->AddListener(&first);  // ahead of the run controller, which registers when it starts
    Step();
    EXPECT_EQ(first.seen, 1);
    handler->RemoveListener(&first);
    Load();
    handler->AddListener(&first);
    Step();
    EXPECT_EQ(first.seen, 2);
    handler->RemoveListener(&first);
}

}  // namespace
}  // namespace vesk::test
