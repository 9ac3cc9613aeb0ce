// Walking arrays element by element stops at their end with an error, never reading past it.
#include <string>

#include <gtest/gtest.h>

#include "platform/content/json_node.h"

namespace vesk {
namespace {

TEST(JsonNodeBoundsTest, AnElementPastTheEndIsAnErrorNamingIt) {
    JsonDocument doc = ParseJson(R"({"list": [10, 20], "empty": []})", "waves.json");
    const JsonNode list = doc.Root().Get("list");
    ASSERT_EQ(list.Size(), 2u);
    // Index 1 is the last valid one in a list of two, so this read shows the errors below do not
    // begin one element early.
    EXPECT_EQ(RequireInt(list.At(1), ""), 20);
    struct Case {
        const char* array;
        std::size_t index;
        const char* message;
    };
    const Case cases[] = {
        {"list", 2, "waves.json: list[2]: missing element (the array has 2)"},
        {"list", 7, "waves.json: list[7]: missing element (the array has 2)"},
        {"empty", 0, "waves.json: empty[0]: missing element (the array has 0)"},
    };
    for (const Case& c : cases) {
        // The result is discarded without a typed read, so the error has to come from At itself.
        // Index 2 is the first past a size of 2, and in an empty array even index 0 is out of
        // range.
        try {
            (void)doc.Root().Get(c.array).At(c.index);
            ADD_FAILURE() << c.array << "[" << c.index << "] read without error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace vesk
