// Content that would crash, hang or quietly misbehave is refused at load with one line naming the
// file and the place: repeated keys, numbers beyond the double range, deep nesting, values out of
// a field's bounds, empty lists and whole-record rules.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/field_table.h"
#include "platform/content/template_loader.h"
#include "platform/scene/templates.h"
#include "test_components.h"

namespace vesk::test {
namespace {

// Turns a load into a string, so that success and failure can be compared in the same way. Only
// ContentError is caught; an exception of another type escapes and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "<no error>";
}

// Builds deep text by repetition: Nested(2, "[", "1", "]") gives "[[1]]". With inner and close
// empty it repeats a path segment instead, so Nested(2, "[0]", "", "") gives "[0][0]" for an
// expected message.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// These faults are found while parsing, before a field table sees the data, and the message still
// carries the path to the place.
TEST(BadContentTest, ParsingNamesTheRepeatedKeyTheOverflowingNumberAndTooDeepNesting) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A repeated key is reported at the object that holds it, an overflowing number at its own
    // path. The 257 arrays fail at the innermost one, whose path is 256 times "[0]". In the last
    // case each repeat opens an object and an array, so it counts as two levels.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", R"(t.json: duplicate key "a")"},
        {R"({"t": [{"c": [{"MaxHp": 1, "Speed": 2, "MaxHp": 3}]}]})",
         R"(t.json: t[0].c[0]: duplicate key "MaxHp")"},
        {R"({"t": [{"MaxHp": 1e309}]})", "t.json: t[0].MaxHp: number overflow parsing '1e309'"},
        {R"({"t": [1, 2, -1e400]})", "t.json: t[2]: number overflow parsing '-1e400'"},
        {Nested(257, "[", "1", "]"),
         "t.json: " + Nested(256, "[0]", "", "") + ": nested more than 256 levels deep"},
        // Far deeper than any stack could take: refused at level 257 without reading further.
        {Nested(100000, R"({"children": [)", "", "]}"), ""},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { ParseJson(c.text, "t.json"); });
        // An empty message stands for a check of the ending only, as the full path in that case is
        // long.
        if (c.message.empty())
            EXPECT_NE(error.find("nested more than 256 levels deep"), std::string::npos) << error;
        else
            EXPECT_EQ(error, c.message);
    }
    // Keys may repeat in different objects, and 256 levels still parse.
    EXPECT_EQ(ErrorOf([] { ParseJson(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", "t.json"); }),
              "<no error>");
    // 256 is the last depth accepted, one less than the failing case above.
    EXPECT_EQ(ErrorOf([&] { ParseJson(Nested(256, "[", "1", "]"), "t.json"); }), "<no error>");
}

TEST(BadContentTest, ChildrenNestNoDeeperThan64Levels) {
    RegisterTestComponents();
    // Puts a chain of children of the given depth inside one template. Each child adds two JSON
    // levels, so depth 65 makes 3 + 130 = 133 levels, well under the parser's 256, and it is the
    // limit on children that answers.
    auto load = [](int depth) {
        const std::string tree = R"({"templates": [{"name": "Deep")" +
                                 Nested(depth, R"(, "children": [{"name": "c")", "", "}]") + "}]}";
        TemplateStore store;
        Layers layers = TestLayers();
        LoadContext ctx(store, layers);
        ReadTemplateFile(ParseJson(tree, "deep.json"), ctx);
    };
    EXPECT_EQ(ErrorOf([&] { load(64); }), "<no error>");
    const std::string error = ErrorOf([&] { load(65); });
    // The refused list is the one inside the 64th child, so the path has 64 steps and then the
    // bare field name.
    EXPECT_NE(error.find("deep.json: templates[0]" + Nested(64, ".children[0]", "", "") +
                         ".children: "
                         "children nested more than 64 levels deep"),
              std::string::npos)
        << error;
}

// The defaults here are what a field left out of the JSON keeps, as when a case gives only levels
// and weights.
struct Wave {
    int count = 0;
    float duration = 1;
    float speed = 1;
    std::vector<float> levels;
    std::vector<float> weights;
};

TEST(BadContentTest, BoundsListsAndRulesAreCheckedWithTheFieldsPath) {
    FieldTable<Wave> table;
    // IntIn accepts both of its ends, so 0 and 100000 load.
    table.Field("count", &Wave::count, kind::IntIn(0, 100000));
    // AboveMin shuts out the lower end only: 0 is refused and 3600 is still accepted. The error
    // text changes with it, from "from 0 to" to "above 0 and at most".
    table.Field("duration", &Wave::duration, kind::FloatIn(0, 3600).AboveMin());
    table.Field("speed", &Wave::speed, kind::FloatIn(0, 1000));
    table.Field("levels", &Wave::levels, kind::NonEmptyListOf(kind::Float()));
    table.Field("weights", &Wave::weights);
    // The rule compares two fields, so it has to run once both have been read. Weights may be left
    // out altogether; otherwise two levels need two weights. Failing through the node of "weights"
    // is what puts that field's path into the message.
    table.Check([](const Wave& w, const JsonNode& node) {
        if (!w.weights.empty() && w.weights.size() != w.levels.size())
            node.Get("weights").Fail("one weight per level");
    });
    struct Case {
        const char* text;
        const char* message;
    };
    // 1e9 is written as a floating-point number but has a whole value, so it passes as an integer
    // and fails on the range, while 2.5 fails as no integer. 99999999999 does not fit in 32 bits
    // and must still be reported with its full value against the field's range.
    const Case cases[] = {
        {R"({"count": 0, "duration": 3600, "speed": 0, "levels": [1]})", "<no error>"},
        {R"({"count": 100000, "duration": 0.01, "speed": 1000, "levels": [1, 2], "weights": [1, 1]})",
         "<no error>"},
        {R"({"count": 1e9})", "w.json: count: must be from 0 to 100000, got 1000000000.0"},
        {R"({"count": -5})", "w.json: count: must be from 0 to 100000, got -5"},
        {R"({"count": 99999999999})", "w.json: count: must be from 0 to 100000, got 99999999999"},
        {R"({"count": 2.5})", "w.json: count: expected an integer, got 2.5"},
        {R"({"duration": 0})", "w.json: duration: must be above 0 and at most 3600, got 0"},
        {R"({"duration": -1})", "w.json: duration: must be above 0 and at most 3600, got -1"},
        {R"({"speed": 1e30})", "w.json: speed: must be from 0 to 1000, got 1e+30"},
        {R"({"levels": []})", "w.json: levels: expected at least 1 element(s), got an empty array"},
        {R"({"levels": [1, 2], "weights": [1]})", "w.json: weights: one weight per level"},
    };
    TemplateStore store;
    Layers layers = TestLayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new context and a new Wave for each case, so that nothing read or reported by one case
        // reaches the next.
        EXPECT_EQ(ErrorOf([&] {
                      LoadContext ctx(store, layers);
                      Wave w;
                      JsonDocument doc = ParseJson(c.text, "w.json");
                      table.Read(doc.Root(), w, ctx);
                  }),
                  c.message);
    }
}

}  // namespace
}  // namespace vesk::test
