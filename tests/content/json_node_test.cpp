/*
 * Parses small JSON texts and files, then checks typed reads along dotted and indexed paths and
 * the exact wording of failures. Each failing call is wrapped in a lambda and handed to ErrorOf,
 * which turns the thrown ContentError into text to compare. Messages begin with the document's
 * name, followed for a failed read by the path of the value at fault.
 */
#include "platform/content/json_node.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vesk {
namespace {

// Catches ContentError only; another exception type escapes and fails the test. A call that
// returns normally yields a marker that matches no expected message, so a missing error shows up
// as a mismatch.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(JsonNodeTest, TypedReadsAtAPathNameTheFileAndPlace) {
    JsonDocument doc = ParseJson(R"({"wave": {"time": 2.5, "count": 3, "name": "first", "on": true,
                                        "list": [1, 2], "speed": "fast", "big": 3000000000, "half": 2.5,
                                        "huge": 1e300}})",
                                 "chapters.json");
    JsonNode root = doc.Root();
    EXPECT_EQ(RequireFloat(root, "wave.time"), 2.5f);
    EXPECT_EQ(RequireInt(root, "wave.count"), 3);
    EXPECT_EQ(RequireInt(root, "wave.list[1]"), 2);
    EXPECT_EQ(RequireString(root, "wave.name"), "first");
    EXPECT_TRUE(RequireBool(root, "wave.on"));
    EXPECT_EQ(RequireDouble(root.Get("wave"), "time"), 2.5);
    // Optional reads fall back whichever step is absent: the last field, index 5 of a two-element
    // list, or a parent object such as nope.
    EXPECT_EQ(OptionalFloat(root, "wave.missing", 7.0f), 7.0f);
    EXPECT_EQ(OptionalInt(root, "wave.list[5]", -1), -1);
    EXPECT_EQ(OptionalString(root, "nope.deeper", "x"), "x");

    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // The path in a message is where the walk stopped, not always the path asked for: wave.name[0]
    // blames wave.name, because a string has no elements. The wave.time.x case shows that an
    // optional read still throws when a step has the wrong type.
    const Case cases[] = {
        {[&] { RequireFloat(root, "wave.speed"); },
         R"(chapters.json: wave.speed: expected a number, got "fast")"},
        {[&] { RequireFloat(root, "wave.gap"); }, "chapters.json: wave.gap: missing required field"},
        {[&] { RequireInt(root, "wave.list[2]"); },
         "chapters.json: wave.list[2]: missing element (the array has 2)"},
        {[&] { RequireInt(root, "wave.half"); }, "chapters.json: wave.half: expected an integer, got 2.5"},
        {[&] { RequireInt(root, "wave.big"); }, "chapters.json: wave.big: integer out of range: 3000000000"},
        {[&] { RequireFloat(root, "wave.huge"); },
         "chapters.json: wave.huge: number out of the float range: 1e+300"},
        {[&] { RequireString(root, "wave.list"); },
         "chapters.json: wave.list: expected a string, got an array"},
        {[&] { RequireBool(root, "wave.count"); },
         "chapters.json: wave.count: expected true or false, got 3"},
        {[&] { RequireInt(root, "wave.name[0]"); },
         R"(chapters.json: wave.name: expected an array, got "first")"},
        {[&] { OptionalInt(root, "wave.time.x", 0); },
         "chapters.json: wave.time: expected an object, got 2.5"},
        {[&] {
             // The text lists name before big, yet big is reported, because the fields are checked
             // in sorted key order.
             root.Get("wave").ExpectOnly({"time", "count"});
         },
         "chapters.json: wave.big: unknown field (known: time, count)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
}

TEST(JsonNodeTest, FilesThatCannotBeParsedOrReadAreErrors) {
    // With position 0, rfind can match only at the start, so this tests a prefix and leaves the
    // parser's own wording after the column open.
    EXPECT_EQ(ErrorOf([] {
                  ParseJson("{\"a\": 1,\n  \"b\": }", "x.json");
              }).rfind("x.json: invalid JSON: line 2, column 8:", 0),
              0u)
        << ErrorOf([] { ParseJson("{\"a\": 1,\n  \"b\": }", "x.json"); });
    EXPECT_EQ(ErrorOf([] { ReadJsonFile("/nonexistent/dir/c.json"); }),
              "/nonexistent/dir/c.json: cannot read: No such file or directory");
    EXPECT_EQ(ErrorOf([] { ReadJsonFile("/nonexistent/dir/c.json", "assets/c.json"); }),
              "assets/c.json: cannot read: No such file or directory");

    const std::filesystem::path p = std::filesystem::temp_directory_path() / "vesk_json_node_test.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadJsonFile opens it.
    std::ofstream(p) << R"({"k": [true]})";
    JsonDocument doc = ReadJsonFile(p);
    EXPECT_EQ(doc.File(), p.generic_string());
    EXPECT_TRUE(RequireBool(doc.Root(), "k[0]"));
    std::filesystem::remove(p);
}

}  // namespace
}  // namespace vesk
