// A collider that goes away in the middle of a contact takes the contact with it, whichever side of
// the pair it was on: the one left behind hears no exit from something that is gone.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace vesk::test {
namespace {

TEST_F(PhysicsTest, EitherSideGoingAwayEndsTheContactWithoutAnExit) {
    for (const bool removeFirst : {true, false}) {
        SCOPED_TRACE(removeFirst ? "first made goes" : "second made goes");
        Journal.clear();
        Entity& first = MakeBall("p", {0, 0, 0}, 0.5f, false);
        Entity& second = MakeBall("q", {0.5f, 0, 0}, 0.5f, false);
        Log(first);
        Log(second);
        Step(2);
        ASSERT_EQ(CountOf("p:stay:q"), 1);
        Entity& gone = removeFirst ? first : second;
        Entity& left = removeFirst ? second : first;
        gone.Destroy();
        Journal.clear();
        S().FlushDestroyed();
        Step(3);
        EXPECT_TRUE(Journal.empty()) << Journal.front();
        left.Destroy();
        S().FlushDestroyed();
    }
}

}  // namespace
}  // namespace vesk::test
