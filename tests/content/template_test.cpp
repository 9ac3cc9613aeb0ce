/*
 * Loads templates, layer tables and scene lists from JSON, both in memory and from a scratch
 * folder, and checks the ids, references and error messages that result. Template texts go into a
 * TemplateStore, where names become ids and paths become pointers, and instantiating an entity
 * copies its tree with those pointers moved to the copy. LoadContent runs the whole sequence and
 * replaces the current layers and templates only if all of it succeeds.
 */
#include "platform/content/template_loader.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/content/layers_loader.h"
#include "platform/scene/engine.h"
#include "platform/storage/data_dir.h"
#include "test_components.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

class TemplateTest : public ::testing::Test {
protected:
    // Component types are registered before any template is read, because templates name them by
    // string. When the tests share a process this runs once per test, so the registry has to
    // accept the same names again.
    void SetUp() override {
        RegisterTestComponents();
        DataDirResult r = MakeScratchDir();
        ASSERT_TRUE(r) << r.error;
        dir = r.path;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Creates the parent folders first, since ofstream does not. Writing to an existing path
    // replaces its text, which lets a test change a file between two loads.
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
    Layers layers = TestLayers();
};

// Uses several kinds of reference: muzzle and parts reach entities by path, pivot a transform,
// aimer a component, while bullet and drops name a template. The path "." means the entity that
// holds the component. Bullet is used before it is defined, so names can be resolved only after
// the whole document is read.
const char* kGun = R"({"templates": [
  {"name": "Gun", "components": [{"type": "AllKinds", "muzzle": "Barrel/Tip", "pivot": ".", "aimer": "Barrel",
                                  "parts": ["Barrel", "."], "bullet": "Bullet",
                                  "waves": [{"drops": ["Bullet"]}]}],
   "children": [{"name": "Barrel", "components": [{"type": "Aimer"}], "children": [{"name": "Tip"}]}]},
  {"name": "Bullet"}
]})";

TEST_F(TemplateTest, ClonesGetTheirOwnInTreeReferencesAndKeepTemplateOnes) {
    TemplateStore store;
    LoadTexts(store, layers, {{"gun.json", kGun}});
    const Entity& gun = *store.Find("Gun");
    const AllKinds& original = *gun.GetComponent<AllKinds>();

    Engine engine;
    Scene& scene = engine.ActiveScene();
    Entity& a = scene.Instantiate(gun);
    Entity& b = scene.Instantiate(gun);
    Entity& c = scene.Instantiate(a);  // a clone of a clone remaps too
    // Pointers into the tree must lead to the clone's own children, so each expected address is
    // looked up from the clone itself. Template ids are plain numbers shared by all clones and
    // must still equal the store's.
    for (Entity* e : {&a, &b, &c}) {
        const AllKinds& k = *e->GetComponent<AllKinds>();
        Entity& barrel = e->GetTransform().Find("Barrel")->GetEntity();
        EXPECT_EQ(k.muzzle, &e->GetTransform().Find("Barrel/Tip")->GetEntity());
        EXPECT_EQ(k.pivot, &e->GetTransform());
        EXPECT_EQ(k.aimer, barrel.GetComponent<Aimer>());
        EXPECT_EQ(k.parts, (std::vector<Entity*>{&barrel, e}));
        EXPECT_EQ(k.bullet, store.IdOf("Bullet"));
        EXPECT_EQ(k.waves.at(0).drops, std::vector<int>{store.IdOf("Bullet")});
    }
    // Guards against two clones sharing one child, which would make a change to one gun show on
    // the other.
    EXPECT_NE(a.GetComponent<AllKinds>()->muzzle, b.GetComponent<AllKinds>()->muzzle);
    // The template itself is untouched.
    EXPECT_EQ(original.muzzle, &gun.GetTransform().Find("Barrel/Tip")->GetEntity());
    EXPECT_EQ(&store.Get(original.bullet), store.Find("Bullet"));
}

TEST_F(TemplateTest, IdsFollowFileNamesThenDocumentOrderOnEveryLoad) {
    // The file that sorts last is written first, so ids that followed creation order would fail
    // the test. B0 also refers to A1 in the other file, which needs references to resolve across
    // files.
    Write(
        "templates/b.json",
        R"({"templates": [{"name": "B1"}, {"name": "B0", "components": [{"type": "AllKinds", "bullet": "A1"}]}]})");
    Write("templates/a.json", R"({"templates": [{"name": "A1"}, {"name": "A0"}]})");
    Write("templates/notes.txt", "not content");
    std::vector<std::string> names[2];
    for (int round = 0; round < 2; ++round) {
        // A new store in each round starts numbering at 0 again, which makes the two lists of
        // names comparable.
        TemplateStore store;
        LoadContext ctx(store, layers);
        std::vector<std::string> files = LoadTemplateFolder(dir / "templates", ctx);
        EXPECT_EQ(files, (std::vector<std::string>{(dir / "templates/a.json").generic_string(),
                                                   (dir / "templates/b.json").generic_string()}));
        for (int id = 0; id < store.Count(); ++id) names[round].push_back(store.Get(id).Name());
        // A1 is the first template of the first file, so its id is 0. That differs from the
        // field's default of -1, so an unresolved reference would be noticed.
        EXPECT_EQ(store.Find("B0")->GetComponent<AllKinds>()->bullet, 0);
    }
    // Inside a file the written order counts, not the alphabet: A1 comes before A0 and B1 before
    // B0.
    EXPECT_EQ(names[0], (std::vector<std::string>{"A1", "A0", "B1", "B0"}));
    EXPECT_EQ(names[0], names[1]);
}

TEST_F(TemplateTest, LoadContentInstallsEverythingOrNothing) {
    Write("layers.json",
          R"({"layers": {"0": "Default", "7": "Mob"}, "collisions": [["Mob", "Mob", false]]})");
    Write("scenes.json", R"({"scenes": ["Run", "Other"]})");
    Write("templates/mobs.json", R"({"templates": [{"name": "Bat", "layer": "Mob"}]})");
    Engine engine;
    ContentSummary s = LoadContent(dir);
    EXPECT_EQ(s.scenes, (std::vector<std::string>{"Run", "Other"}));
    EXPECT_EQ(engine.SceneList(), s.scenes);
    EXPECT_EQ(s.templateCount, 1);
    EXPECT_EQ(TemplateStore::Current().Count(), 1);
    EXPECT_EQ(TemplateStore::Current().Find("Bat")->Layer(), 7);
    EXPECT_EQ(Layers::Current().NameToLayer("Mob"), 7);
    EXPECT_EQ(Layers::Current().NameToLayer("Drop"), -1);  // the file's table replaces the built-in one
    // The rule for Mob against Mob switches off 7 with 7 only. Pairs without a rule collide, as 0
    // with 7 does.
    EXPECT_FALSE(Layers::Current().Collides(7, 7));
    EXPECT_TRUE(Layers::Current().Collides(0, 7));

    // A broken template file: the error names it, and nothing loaded so far is replaced.
    Write("layers.json", R"({"layers": {"0": "Default", "3": "Other", "7": "Mob"}})");
    // The name sorts after mobs.json, so the failure comes when a valid template file has already
    // been read. The layer table written just above is valid too, which makes a partial install
    // visible.
    Write("templates/z.json",
          R"({"templates": [{"name": "Rat", "components": [{"type": "AllKinds", "bullet": "Cat"}]}]})");
    try {
        LoadContent(dir);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), (dir / "templates/z.json").generic_string());
        EXPECT_EQ(e.Path(), "templates[0].components[0].bullet");
        EXPECT_EQ(e.Problem(), "unknown template \"Cat\"");
    }
    // Each check tells the old state from the new: the new table would give Other index 3 and let
    // 7 collide with 7, and a new store would hold Bat and Rat, making the count 2.
    EXPECT_EQ(Layers::Current().NameToLayer("Other"), -1);
    EXPECT_FALSE(Layers::Current().Collides(7, 7));
    EXPECT_EQ(TemplateStore::Current().Count(), 1);

    // The broken z.json is still in place, so getting the error about scenes.json shows that the
    // scene list is read before template references are resolved.
    fs::remove(dir / "scenes.json");
    try {
        LoadContent(dir);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir / "scenes.json").generic_string() + ": cannot read: No such file or directory");
    }
}

TEST(ContentFilesTest, LayerAndSceneFilesAreChecked) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text holds one fault. Key 32 is one past the last index, and 07 is refused for its
    // leading zero although 7 is in range. A repeated name is blamed on the later key, and the
    // message points back to the earlier one.
    const Case layerCases[] = {
        {R"({"layers": {"32": "X"}})",
         "layers.json: layers.32: a layer index must be a whole number from 0 to 31"},
        {R"({"layers": {"07": "X"}})",
         "layers.json: layers.07: a layer index must be a whole number from 0 to 31"},
        {R"({"layers": {"1": "X", "2": "X"}})",
         R"(layers.json: layers.2: layer name "X" is already used by layer 1)"},
        {R"({"layers": {"1": ""}})", "layers.json: layers.1: a layer name must not be empty"},
        {R"({"layers": {"1": "X"}, "collisions": [["X", "Y", false]]})",
         R"(layers.json: collisions[0][1]: unknown layer "Y")"},
        {R"({"layers": {"1": "X"}, "collisions": [["X", "X"]]})",
         "layers.json: collisions[0]: expected [layer, layer, true or false], got an array"},
        {R"({"layers": {"1": "X"}, "matrix": []})",
         "layers.json: matrix: unknown field (known: layers, collisions, crowds)"},
        {R"({"collisions": []})", "layers.json: layers: missing required field"},
        {R"({"layers": {"1": "X"}, "crowds": ["Y"]})", R"(layers.json: crowds[0]: unknown layer "Y")"},
        {R"({"layers": {"1": "X"}, "crowds": "X"})", R"(layers.json: crowds: expected a list of layer names, got "X")"},
    };
    for (const Case& c : layerCases) {
        try {
            ReadLayers(ParseJson(c.text, "layers.json"));
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The mask has one bit for each layer listed in crowds, placed at the layer's index: Y is 3,
    // so the mask is 1u << 3, or 8. X is not listed and leaves bit 1 clear.
    const Layers crowds = ReadLayers(ParseJson(R"({"layers": {"1": "X", "3": "Y"}, "crowds": ["Y"]})", "layers.json"));
    EXPECT_EQ(crowds.CrowdMask(), 1u << 3);
    EXPECT_FALSE(Layers().IsCrowd(3));
    const Case sceneCases[] = {
        {R"({"scenes": []})", "scenes.json: scenes: at least one scene is needed"},
        {R"({"scenes": ["Run", "Run"]})", R"(scenes.json: scenes[1]: scene "Run" is listed twice)"},
        {R"({"scenes": ["Run", 3]})", "scenes.json: scenes[1]: expected a string, got 3"},
    };
    for (const Case& c : sceneCases) {
        try {
            ReadSceneList(ParseJson(c.text, "scenes.json"));
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The shipped layer table and scene list; the game's templates need the game's component types and
// are checked by the game's own tests.
TEST(ContentFilesTest, TheShippedLayersAndScenesLoad) {
    // The environment variable takes precedence over the path compiled in, so the same test binary
    // can check another source tree.
    const char* src = std::getenv("VESK_SOURCE_DIR");
    if (!src) src = VESK_TEST_SOURCE_DIR;
    const fs::path assets = fs::path(src) / "assets";
    EXPECT_EQ(ReadSceneList(ReadJsonFile(assets / "scenes.json")),
              (std::vector<std::string>{"Run", "BlobPlayground", "Slicer"}));

    const Layers l = ReadLayers(ReadJsonFile(assets / "layers.json"));
    EXPECT_EQ(l.NameToLayer("Default"), 0);
    EXPECT_EQ(l.NameToLayer("UI"), 5);
    // Uses EXPECT because a fatal ASSERT returns no value and would not compile in a lambda that
    // returns int. Streaming the name tells which lookup failed.
    auto at = [&l](const char* name) {
        int i = l.NameToLayer(name);
        EXPECT_GE(i, 0) << name;
        return i;
    };
    for (const char* n : {"Drop", "DestroyedBlob", "DepthSphere", "BlobCube", "Sphere Node", "Character",
                          "Player", "Enemy", "Projectile", "Ground", "PlayerTrigger", "EnemyProjectile"})
        at(n);
    // Looking layers up by name keeps these checks valid if the table is renumbered. Both
    // projectile layers ignore their own kind but must still reach their targets.
    EXPECT_FALSE(l.Collides(at("Enemy"), at("Drop")));
    EXPECT_FALSE(l.Collides(at("Projectile"), at("Projectile")));
    EXPECT_FALSE(l.Collides(at("EnemyProjectile"), at("EnemyProjectile")));
    EXPECT_TRUE(l.Collides(at("Projectile"), at("Enemy")));
    EXPECT_TRUE(l.Collides(at("EnemyProjectile"), at("Player")));
    EXPECT_TRUE(l.Collides(at("Player"), at("Enemy")));
    EXPECT_TRUE(l.Collides(at("Enemy"), at("Ground")));
}

}  // namespace
}  // namespace vesk::test
