// The game's content refuses, at load and with the file and field, the values that would hang a
// run, give a hero that never dies or fail mid-run: each case edits one value of a copy of the
// shipped assets.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/run_scene.h"
#include "platform/content/content_error.h"
#include "platform/scene/engine.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

// Gives each test its own copy of enough of the assets to load, so a value can be spoiled on disk
// without touching the shipped files. A test lists Case rows, ExpectRefused hands each row to
// LoadWith, and LoadWith edits, loads and restores the file, so rows do not affect each other.
class ContentLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart; tests within one
        // process run in turn and reuse the folder.
        dir = fs::temp_directory_path() / ("vesk-limits-" + std::to_string(::getpid()));
        // Clears leftovers of an aborted run, since fs::copy without options reports an error when
        // the target file exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(VESK_ASSETS_DIR) / "scenes.json", dir / "scenes.json");
        fs::copy(fs::path(VESK_ASSETS_DIR) / "layers.json", dir / "layers.json");
        // Without the recursive option fs::copy takes just the files directly inside a folder, not
        // those in subfolders.
        fs::copy(fs::path(VESK_ASSETS_DIR) / "templates", dir / "templates");
        fs::copy(fs::path(VESK_ASSETS_DIR) / "shaders", dir / "shaders");
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// Loads the copy with the first `from` in `file` replaced by `to`; the error text or "".
    std::string LoadWith(const std::string& file, const std::string& from, const std::string& to) {
        const std::string original = Read(dir / file);
        std::string text = original;
        const std::size_t at = text.find(from);
        // This text is neither empty nor an expected refusal, so a row whose `from` no longer
        // matches the assets fails instead of passing unnoticed.
        if (at == std::string::npos) return "<'" + from + "' not found in " + file + ">";
        text.replace(at, from.size(), to);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the load opens it.
        std::ofstream(dir / file, std::ios::trunc) << text;
        std::string error;
        try {
            Engine engine;
            LoadGameContent(dir, engine);
        } catch (const ContentError& e) {
            // Only ContentError counts as a refusal; another exception leaves the function and
            // fails the test.
            error = e.what();
        }
        // Puts the original text back after success and refusal alike, so the next row again
        // differs from the shipped content by its own edit alone.
        std::ofstream(dir / file, std::ios::trunc) << original;
        return error;
    }
    // One edit. `from` must occur in the file character for character, and just its first
    // occurrence is replaced, so that first match has to be the field named in `message`.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;  ///< the end of "file: path: problem" from the path on
    };
    /// Each edit is refused with one line that starts with the file edited (a missing template:
    /// the folder of templates) and ends with the field and its problem.
    template <std::size_t N>
    void ExpectRefused(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + ": " + c.to);
            const std::string error = LoadWith(c.file, c.from, c.to);
            // rfind with position 0 is a starts-with test. A template that is missing altogether
            // belongs to no single file, so its error names the folder, while `file` still says
            // what to edit.
            const bool wholeFolder = std::string(c.message).rfind("templates: ", 0) == 0;
            const std::string named = wholeFolder ? (dir / "templates").generic_string() + ": "
                                                  : (dir / c.file).generic_string() + ": ";
            EXPECT_EQ(error.rfind(named, 0), 0u) << error;
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
    fs::path dir;
};

TEST_F(ContentLimitsTest, OutOfBoundValuesAreRefusedNamingFileAndField) {
    const char* curve = R"({"keys": [[0, 0.6, 0, 0], [1, 1.4, 0, 0]]})";
    // Count is tried on both sides of its range: -5 and 1000000000 both miss 0 to 100000. Other
    // rows cover what a range check cannot express, such as an empty level table, tables of
    // unequal length (2 damage levels against 5 cooldowns), a repeated key, and 1e309, which
    // exceeds the largest double of about 1.8e308.
    const Case cases[] = {
        {"templates/chapter1.json", R"("Count": 120})", R"("Count": 1000000000})",
         "Waves[0].SpawnEntries[0].Count: must be from 0 to 100000, got 1000000000"},
        {"templates/chapter1.json", R"("Count": 120})", R"("Count": -5})",
         "Waves[0].SpawnEntries[0].Count: must be from 0 to 100000, got -5"},
        {"templates/chapter1.json", R"("WaveDuration": 90)", R"("WaveDuration": 0)",
         "Waves[0].WaveDuration: must be above 0 and at most 3600, got 0"},
        {"templates/chapter1.json", R"("WaveDuration": 90)", R"("WaveDuration": -1)",
         "Waves[0].WaveDuration: must be above 0 and at most 3600, got -1"},
        {"templates/chapter1.json", curve, R"({"keys": []})",
         "Waves[0].SpawnDistributionCurve: the spawn curve needs at least one key"},
        {"templates/chapter1.json", curve, R"({"keys": [[0, 0, 0, 0]]})",
         "Waves[0].SpawnDistributionCurve: the spawn curve must be above 0 somewhere in [0, 1)"},
        {"templates/enemies.json", R"("ProbabilityWeight": 15)", R"("ProbabilityWeight": 0)",
         "ProbabilityWeight: must be above 0 and at most 1e+06, got 0"},
        {"templates/enemies.json", R"("ProbabilityWeight": 15)", R"("ProbabilityWeight": -2)",
         "ProbabilityWeight: must be above 0 and at most 1e+06, got -2"},
        {"templates/hero.json", R"("BaseMaxHp": 100)", R"("BaseMaxHp": 0)",
         "BaseMaxHp: must be from 1 to 10000000, got 0"},
        {"templates/hero.json", R"("BaseMaxHp": 100)", R"("BaseMaxHp": -3)",
         "BaseMaxHp: must be from 1 to 10000000, got -3"},
        {"templates/enemies.json", R"("Speed": 2.8)", R"("Speed": 1e30)",
         "Speed: must be from 0 to 1000, got 1e+30"},
        {"templates/hero.json", R"("DamageForLevel": [7, 9, 12, 15, 19])", R"("DamageForLevel": [])",
         "DamageForLevel: a level table needs at least one level"},
        {"templates/hero.json", R"("DamageForLevel": [7, 9, 12, 15, 19])", R"("DamageForLevel": [7, 9])",
         "DamageForLevel: has 2 levels where CooldownForLevel has 5"},
        {"templates/hero.json", R"("BaseMaxHp": 100,)", R"("BaseMaxHp": 100, "BaseMaxHp": 1,)",
         R"(templates[0].components[1]: duplicate key "BaseMaxHp")"},
        {"templates/enemies.json", R"("MaxHp": 10,)", R"("MaxHp": 1e309,)",
         "MaxHp: number overflow parsing '1e309'"},
        {"templates/run_scene.json", R"("name": "RunScene")", R"("name": "RunScene2")",
         R"(templates: no template named "RunScene" (the run scene is built from it))"},
        {"scenes.json", R"("Run", )", "",
         R"(scenes[0]: the first scene must be "Run" (the game starts and every run restarts there))"},
    };
    // An empty `from` is found at position 0 and replaced by nothing, so the file is rewritten
    // unchanged. This proves that the copy loads as it is and that the refusals below come from
    // the edits.
    EXPECT_EQ(LoadWith("scenes.json", "", ""), "") << "the shipped content loads";
    ExpectRefused(cases);
}

TEST_F(ContentLimitsTest, BrokenBlobFieldsAreRefusedNamingFileAndField) {
    const char* playground = "templates/blob_playground.json";
    // These rows break names and shapes rather than ranges: unknown meshes, shaders, tags, fields
    // and entities, a colour of 2 numbers instead of 4, a string for an integer, and required
    // fields left out. The last row edits a different template file, so the tag check is not tied
    // to the playground.
    const Case cases[] = {
        {playground, R"("BoxMesh": "cube")", R"("BoxMesh": "cubic")",
         "BoxMesh: mesh 'cubic': no mesh generator named cubic"},
        {playground, R"("SceneDepthShader": "blob_scene_depth")", R"("SceneDepthShader": "blob_scene")",
         "SceneDepthShader: no shader named 'blob_scene'"},
        {playground, R"({"shader": "blob_shadow"})", R"({"shader": "blob_shade"})",
         "ShadowMaterial.shader: no shader named 'blob_shade'"},
        {playground, R"({"shader": "blob_shadow"})", R"({"shader": "blob_shadow", "colour": [1, 1, 1, 1]})",
         "ShadowMaterial.colour: unknown field (known: shader, color, instancing, threshold)"},
        {playground, R"("color": [1, 0.9, 0.6, 1])", R"("color": [1, 0.9])",
         "Materials[0].BlobMaterial.color: expected an array of 4 numbers"},
        {playground, R"({"Tag": "Bolt", )", R"({"Tag": "Bolt2", )",
         "Materials[0].Tag: unknown value \"Bolt2\" (expected one of: Blob, Bolt, Bolt1)"},
        {playground, R"("RenderMethod": 3)", R"("RenderMethod": "two")",
         "RenderMethod: expected an integer, got \"two\""},
        {playground, R"({"Center": [0, 0, 0], "Count": 12)", R"({"Count": 12)",
         "Groups[0].Center: missing required field"},
        {playground, R"({"Min": [-10, 11], "Max": [6, 19]})", R"({"Min": [-10, 11]})",
         "Ice[0].Max: missing required field"},
        {playground, R"("Manager": "Blobs")", R"("Manager": "Blobz")", "Manager: no entity at \"Blobz\""},
        {"templates/projectiles.json", R"("Tag": "Bolt")", R"("Tag": "Arrow")",
         "components[1].Tag: unknown value \"Arrow\""},
    };
    ExpectRefused(cases);
}

}  // namespace
}  // namespace vesk
