/*
 * Loads small JSON templates and checks what comes of them: the entities and component fields, the
 * JSON written back, or the one-line error for a bad value. The fixture makes the test component
 * types known by name and holds the layer table used for both reading and writing. One test takes
 * a full template from text to entities, to JSON, and through a second load, so the reader and the
 * writer have to agree. The error tests compare whole messages, file name and path included, so a
 * reworded message has to be changed here as well.
 */
#include "platform/content/field_table.h"

#include <gtest/gtest.h>

#include "test_components.h"

namespace vesk::test {
namespace {

class FieldTableTest : public ::testing::Test {
protected:
    // Components in the JSON are found by type name, so the types must be registered before the
    // first load. This runs before each test, so the registration has to bear being repeated
    // within one process.
    void SetUp() override { RegisterTestComponents(); }
    // Names become numbers on loading and numbers become names on writing, so both directions must
    // use the same table.
    Layers layers = TestLayers();
};

// Gives every field of AllKinds a value. The gaps count too: stats leaves out armour and the first
// wave leaves out hp, so their defaults must survive. Barrel names no layer and takes Turret's,
// while Tip names its own. Turret also lists itself among its drops.
const char* kTurret = R"({"templates": [
  {"name": "Turret", "layer": "Enemy", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2],
   "components": [{"type": "AllKinds", "flag": true, "count": -3, "speed": 2.5, "precise": 0.1, "label": "a \"b\" c",
     "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "tint": "#FF800040",
     "curve": {"keys": [[0, 0, 1, 1], [2, 4, 0, 0]], "pre": "pingpong", "post": "loop"},
     "mood": "Angry", "bullet": "Bullet", "hitLayer": "Projectile", "weights": [0.5, 1.5],
     "moods": ["Sleepy", "Calm"], "palette": [[0, 0, 0, 1], "#00FF00"], "flags": [true, false, true],
     "stats": {"hp": 30, "drops": ["Bullet", "Turret"]}, "waves": [{"armour": 2}, {"hp": 5, "drops": []}],
     "muzzle": "Barrel/Tip", "pivot": ".", "aimer": "Barrel", "parts": ["Barrel", "Barrel/Tip"], "nothing": null},
     {"type": "Aimer", "enabled": false}],
   "children": [{"name": "Barrel", "position": [0, 1, 0], "components": [{"type": "Aimer", "range": 7}],
                 "children": [{"name": "Tip", "layer": "Default"}]}]}
]})";
// Needed in every store that loads the turret, which refers to this template by name; without it
// those names are unknown and the load fails.
const char* kBullet = R"({"templates": [{"name": "Bullet", "layer": "Projectile"}]})";

TEST_F(FieldTableTest, EveryKindIsReadAndWrittenBack) {
    TemplateStore store;
    // The bullet is defined in a later file than the turret that names it.
    LoadTexts(store, layers, {{"a.json", kTurret}, {"b.json", kBullet}});
    // Only top-level templates count; Barrel and Tip belong to Turret and are reached through its
    // transform.
    ASSERT_EQ(store.Count(), 2);
    Entity& turret = *store.Find("Turret");
    Entity& barrel = turret.GetTransform().Find("Barrel")->GetEntity();
    Entity& tip = turret.GetTransform().Find("Barrel/Tip")->GetEntity();
    const int bullet = store.IdOf("Bullet");

    // The number that the test layers give to "Enemy"; "Projectile" is 16 and "Default" is 0
    // further down.
    EXPECT_EQ(turret.Layer(), 15);
    EXPECT_FALSE(turret.ActiveSelf());
    EXPECT_EQ(turret.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are the same rotation, which allows
    // for rounding better than comparing each part.
    EXPECT_NEAR(glm::dot(turret.GetTransform().LocalRotation(), Transform::Euler({0, 90, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(turret.GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(barrel.Layer(), 15);  // inherited
    EXPECT_EQ(tip.Layer(), 0);

    // A reference, not a copy, so the pointers checked below are those of the loaded template
    // itself.
    const AllKinds& k = *turret.GetComponent<AllKinds>();
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -3);
    EXPECT_EQ(k.speed, 2.5f);
    EXPECT_EQ(k.precise, 0.1);  // a double keeps its full precision
    EXPECT_EQ(k.label, "a \"b\" c");
    EXPECT_EQ(k.v2, glm::vec2(1, 2));
    EXPECT_EQ(k.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(k.v4, glm::vec4(1, 2, 3, 4));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128, 00 gives 0 and 40 is 64.
    EXPECT_EQ(k.tint, glm::vec4(1, 128 / 255.0f, 0, 64 / 255.0f));
    ASSERT_EQ(k.curve.Keys().size(), 2u);
    // A key is written as time, value, in tangent, out tangent, so [2, 4, 0, 0] is the value 4 at
    // time 2.
    EXPECT_EQ(k.curve.Keys()[1].time, 2.0f);
    EXPECT_EQ(k.curve.Keys()[1].value, 4.0f);
    EXPECT_EQ(k.curve.Keys()[0].inTangent, 1.0f);
    EXPECT_EQ(k.curve.PreWrap(), CurveWrap::PingPong);
    EXPECT_EQ(k.curve.PostWrap(), CurveWrap::Loop);
    EXPECT_EQ(k.mood, Mood::Angry);
    EXPECT_EQ(k.bullet, bullet);
    EXPECT_EQ(k.hitLayer, 16);
    EXPECT_EQ(k.weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(k.moods, (std::vector<Mood>{Mood::Sleepy, Mood::Calm}));
    // A colour may be four numbers or a hex string, even within one list. "#00FF00" has no alpha
    // digits and gets an alpha of 1.
    EXPECT_EQ(k.palette, (std::vector<glm::vec4>{{0, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(k.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k.stats.hp, 30.0f);
    EXPECT_EQ(k.stats.armour, 0);  // optional: default kept
    // A name may refer to a template of a later file or to the one being read, and the ids keep
    // the order of the JSON list.
    EXPECT_EQ(k.stats.drops, (std::vector<int>{bullet, store.IdOf("Turret")}));
    ASSERT_EQ(k.waves.size(), 2u);
    // Each wave starts from the defaults of its own type, so hp is 10 here although stats above
    // was given 30.
    EXPECT_EQ(k.waves[0].hp, 10.0f);
    EXPECT_EQ(k.waves[0].armour, 2);
    EXPECT_EQ(k.waves[1].hp, 5.0f);
    // Paths start at the template's root and give pointers to its own entities and components; "."
    // is the root itself.
    EXPECT_EQ(k.muzzle, &tip);
    EXPECT_EQ(k.pivot, &turret.GetTransform());
    EXPECT_EQ(k.aimer, barrel.GetComponent<Aimer>());
    EXPECT_EQ(k.aimer->range, 7.0f);
    EXPECT_EQ(k.parts, (std::vector<Entity*>{&barrel, &tip}));
    // For a reference, null is a valid value and means none; for a number it is an error, as the
    // case for "precise" below shows.
    EXPECT_EQ(k.nothing, nullptr);
    // Barrel has an Aimer as well, so a count of 1 shows that only the turret's own components are
    // collected.
    std::vector<Aimer*> aimers;
    turret.GetComponents(aimers);
    ASSERT_EQ(aimers.size(), 1u);
    EXPECT_FALSE(aimers[0]->Enabled());

    // Written back: names for ids, enums and layers, paths for references; reading that gives
    // the same template again.
    nlohmann::json w1;
    WriteTemplate(turret, w1, store, layers);
    // Components are written in the order in which they were loaded, so AllKinds is at 0 and the
    // disabled Aimer at 1.
    const nlohmann::json& c = w1["components"][0];
    EXPECT_EQ(c["type"], "AllKinds");
    EXPECT_EQ(c["mood"], "Angry");
    EXPECT_EQ(c["moods"], nlohmann::json::parse(R"(["Sleepy", "Calm"])"));
    EXPECT_EQ(c["bullet"], "Bullet");
    EXPECT_EQ(c["hitLayer"], "Projectile");
    EXPECT_EQ(c["stats"]["drops"], nlohmann::json::parse(R"(["Bullet", "Turret"])"));
    EXPECT_EQ(c["muzzle"], "Barrel/Tip");
    EXPECT_EQ(c["pivot"], ".");
    EXPECT_EQ(c["aimer"], "Barrel");
    // An empty reference is written as null and not left out.
    EXPECT_TRUE(c["nothing"].is_null());
    EXPECT_EQ(w1["components"][1]["enabled"], false);
    EXPECT_EQ(w1["layer"], "Enemy");
    EXPECT_FALSE(w1["children"][0].contains("layer"));  // same as its parent's
    // Tip's layer differs from Barrel's, so it has to be written, or Tip would inherit "Enemy" on
    // the next load.
    EXPECT_EQ(w1["children"][0]["children"][0]["layer"], "Default");

    // The bullet is loaded first this time and the turret second, so the result must not depend on
    // the order of the files or on the ids they lead to.
    TemplateStore again;
    nlohmann::json file = {{"templates", nlohmann::json::array({w1})}};
    LoadTexts(again, layers, {{"w.json", kBullet}, {"w2.json", file.dump()}});
    nlohmann::json w2;
    WriteTemplate(*again.Find("Turret"), w2, again, layers);
    // Comparing the two texts covers every written value at once. A value that the writer dropped
    // would be absent from both, so only the checks by name above would notice it.
    EXPECT_EQ(w1.dump(2), w2.dump(2));
}

TEST_F(FieldTableTest, EachWrongValueIsOneLineWithFileAndPath) {
    // Puts one field into a template that is otherwise valid. Barrel with its Aimer, the two
    // children named Twin and the Bullet template are there for the reference cases to find, to
    // miss or to find twice.
    auto withField = [](const std::string& field) {
        return R"({"templates": [{"name": "A", "components": [{"type": "AllKinds", )" + field +
               R"(}], "children": [{"name": "Barrel", "components": [{"type": "Aimer"}]}, {"name": "Twin"}, {"name": "Twin"}]},
               {"name": "Bullet"}]})";
    };
    // The path that every message starts with; each case adds the field name and, for lists, an
    // index counted from 0.
    const std::string at = "t.json: templates[0].components[0].";
    struct Case {
        const char* field;
        std::string message;
    };
    // The path goes as deep as the fault: an "x" inside a vector is blamed on v2[1], but a vector
    // of the wrong length on v3 as a whole. 2.5 and 3000000000 fail differently, since the second
    // is whole but above the int maximum of 2147483647. Key times may be equal but not fall, so
    // 0.5 after 1 is refused. For references, a missing entity, a malformed path, a path with two
    // matches and an entity without the wanted component each have their own message.
    const Case cases[] = {
        {R"("flag": 1)", at + "flag: expected true or false, got 1"},
        {R"("count": 2.5)", at + "count: expected an integer, got 2.5"},
        {R"("count": 3000000000)", at + "count: integer out of range: 3000000000"},
        {R"("speed": "fast")", at + R"(speed: expected a number, got "fast")"},
        {R"("precise": null)", at + "precise: expected a number, got null"},
        {R"("label": 3)", at + "label: expected a string, got 3"},
        {R"("v3": [1, 2])", at + "v3: expected an array of 3 numbers, got an array"},
        {R"("v2": [1, "x"])", at + R"(v2[1]: expected a number, got "x")"},
        {R"("tint": "#12345")", at + R"(tint: invalid colour "#12345" (expected "#RRGGBB" or "#RRGGBBAA"))"},
        {R"("tint": "#GG0000FF")",
         at + R"(tint: invalid colour "#GG0000FF" (expected "#RRGGBB" or "#RRGGBBAA"))"},
        {R"("tint": 5)", at + R"(tint: expected a colour ("#RRGGBBAA" or [r, g, b, a]), got 5)"},
        {R"("tint": [1, 1, 1])", at + "tint: expected an array of 4 numbers (r, g, b, a), got an array"},
        {R"("curve": {"keys": [[0, 1, 0, 0], [1, 2]]})",
         at + "curve.keys[1]: expected a key [time, value, inTangent, outTangent], got an array"},
        {R"("curve": {"keys": [[1, 0, 0, 0], [0.5, 1, 0, 0]]})",
         at + "curve.keys[1]: key times must not decrease (0.5 after 1)"},
        {R"("curve": {"keys": [], "post": "bounce"})",
         at + R"(curve.post: unknown wrap mode "bounce" (expected clamp, loop or pingpong))"},
        {R"("curve": {"keys": [], "loop": true})", at + "curve.loop: unknown field (known: keys, pre, post)"},
        {R"("curve": {"pre": "loop"})", at + "curve.keys: missing required field"},
        {R"("mood": "Happy")", at + R"(mood: unknown value "Happy" (expected one of: Calm, Angry, Sleepy))"},
        {R"("mood": 1)", at + "mood: expected a name (one of: Calm, Angry, Sleepy), got 1"},
        {R"("moods": ["Calm", "Cross"])",
         at + R"(moods[1]: unknown value "Cross" (expected one of: Calm, Angry, Sleepy))"},
        {R"("bullet": "Nope")", at + R"(bullet: unknown template "Nope")"},
        {R"("bullet": 2)", at + "bullet: expected a template name, got 2"},
        {R"("stats": {"drops": ["Bullet", "Nope"]})", at + R"(stats.drops[1]: unknown template "Nope")"},
        {R"("hitLayer": "Enemyy")", at + R"(hitLayer: unknown layer "Enemyy")"},
        {R"("weights": 1)", at + "weights: expected an array, got 1"},
        {R"("flags": [true, 0])", at + "flags[1]: expected true or false, got 0"},
        {R"("stats": {"hp": "lots"})", at + R"(stats.hp: expected a number, got "lots")"},
        {R"("waves": [{"armour": 1}, {"hpp": 1}])",
         at + "waves[1].hpp: unknown field (known: hp, armour, drops)"},
        {R"("muzzle": "Nope")", at + R"(muzzle: no entity at "Nope" in template "A")"},
        {R"("muzzle": "Barrel//x")",
         at + R"(muzzle: bad path "Barrel//x" (empty name between '/') in template "A")"},
        {R"("muzzle": "Twin")",
         at + R"(muzzle: path "Twin" is ambiguous: 2 children are named "Twin" in template "A")"},
        {R"("muzzle": 3)", at + "muzzle: expected a path inside the template, got 3"},
        {R"("aimer": ".")", at + R"(aimer: the entity at "." in template "A" has no Aimer)"},
        {R"("parts": ["Barrel", "Gone"])", at + R"(parts[1]: no entity at "Gone" in template "A")"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(withField(c.field)), c.message) << c.field;
    // Shows that the surrounding template loads without error, so the messages above can only come
    // from the field put into it.
    EXPECT_EQ(ErrorOf(withField(R"("count": 1)")), "<no error>");
}

// A misspelt name must not pass silently as a default, so the error lists the names that are known
// at that place.
TEST_F(FieldTableTest, UnknownAndMissingMembersAreErrors) {
    struct Case {
        const char* text;
        const char* message;
    };
    // "type" and "enabled" are accepted on every component ahead of its own fields. Needy must be
    // given its speed, whereas an Aimer loads without a range. A missing member is reported under
    // the path it would have had. A name with '/' is refused because paths use that sign to
    // separate names, and a duplicate template name also tells which file defined it first.
    const Case cases[] = {
        {R"({"templates": [{"name": "A", "components": [{"type": "Aimer", "rnge": 2}]}]})",
         "t.json: templates[0].components[0].rnge: unknown field (known: type, enabled, range)"},
        {R"({"templates": [{"name": "A", "components": [{"type": "Needy"}]}]})",
         "t.json: templates[0].components[0].speed: missing required field"},
        {R"({"templates": [{"name": "A", "components": [{"type": "Mover"}]}]})",
         R"(t.json: templates[0].components[0].type: unknown component type "Mover" (known: Aimer, AllKinds, Needy))"},
        {R"({"templates": [{"name": "A", "components": [{"range": 1}]}]})",
         "t.json: templates[0].components[0].type: missing required field"},
        {R"({"templates": [{"name": "A", "colour": 1}]})",
         "t.json: templates[0].colour: unknown field (known: name, layer, active, position, rotation, scale, "
         "components, children)"},
        {R"({"templates": [{"name": "A", "children": [{"position": [0, 0, 0]}]}]})",
         "t.json: templates[0].children[0].name: missing required field"},
        {R"({"templates": [{"name": "A", "children": [{"name": "x/y"}]}]})",
         "t.json: templates[0].children[0].name: a name must not contain '/'"},
        {R"({"templates": [{"name": "A", "layer": "Nope"}]})",
         R"(t.json: templates[0].layer: unknown layer "Nope")"},
        {R"({"templates": [{"name": "A"}, {"name": "A"}]})",
         R"(t.json: templates[1].name: duplicate template name "A" (first defined in t.json))"},
        {R"({"templates": [{"name": ""}]})", "t.json: templates[0].name: a name must not be empty"},
        {R"({"templates": {}})", "t.json: templates: expected an array, got an empty object"},
        {R"({"template": []})", "t.json: template: unknown field (known: templates)"},
        {R"([])", "t.json: expected an object, got an empty array"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
}

// Field names within a table, type names and component classes must each be unique. The registry
// part relies on SetUp having registered Aimer.
TEST_F(FieldTableTest, ATableNamesEachFieldOnce) {
    FieldTable<Aimer> t;
    t.Field("range", &Aimer::range);
    // The second entry is refused for its name, even though it points to the same member.
    EXPECT_THROW(t.Field("range", &Aimer::range), ArgumentOutOfRangeError);
    // One class cannot stand for two type names.
    EXPECT_THROW(ComponentRegistry::Register<Aimer>("Aimer2", [](FieldTable<Aimer>&) {}),
                 ArgumentOutOfRangeError);
    // The reverse case: a type name already in use cannot go to a second class. Loading goes from
    // name to class and writing from class to name, so the two must match one to one.
    EXPECT_THROW(ComponentRegistry::Register<Needy>("Aimer", [](FieldTable<Needy>&) {}),
                 ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace vesk::test
