// Hostile input to the game binary: every bad command line, content file or data folder ends in a
// short message and its exit code (1 command line, 2 content or settings), never a crash, a hang
// or a silent loss; long requested runs and every scene stop at --minutes in flat memory.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "process.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

/// A child that does not end in a minute is killed, so a hang fails the test instead of stalling it.
ProcessResult RunVeskBounded(const std::string& args) {
    // The prefix takes DISPLAY out of the environment and selects SDL's offscreen driver, so no
    // window system is needed. When timeout has to stop the child it reports 124, which matches
    // none of the exit codes expected here (0, 1 and 2).
    return RunVeskIn("-u DISPLAY SDL_VIDEODRIVER=offscreen timeout 60", args);
}

// Splits at whitespace and knows no quoting, so an argument containing a space cannot be written
// in the tables below.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

// Feeds the parser directly for most values, which is quick, and starts the real binary for a few,
// to see that the exit code also leaves the process.
TEST(BadInputTest, BadNumbersOnTheCommandLineAreOneShortLine) {
    // Values at the edge of what is accepted: 18446744073709551615 is the largest unsigned 64-bit
    // number, and 0 is fine for frames although it is refused for minutes.
    const char* good[] = {"--seed 18446744073709551615",
                          "--seed 0",
                          "--minutes 1e9",
                          "--minutes 0.5",
                          "--frames 0",
                          "--chapter 1",
                          "--screenshot-every 0.25 --out x"};
    // The argv pointers refer to the strings in w, so w has to stay alive and unchanged until the
    // parser returns. The leading "vesk" fills the program name's place.
    for (const char* g : good) {
        std::vector<std::string> w = Words(std::string("vesk ") + g);
        std::vector<const char*> argv;
        for (const std::string& s : w) argv.push_back(s.c_str());
        EXPECT_TRUE(ParseAppOptions(static_cast<int>(argv.size()), argv.data()).options) << g;
    }
    // The text in says is searched for anywhere in the output. Short entries check just the option
    // and the start of the message; longer ones also check the allowed range and the echoed value.
    struct Bad {
        const char* args;
        const char* says;
    } bad[] = {
        {"--minutes nan", "--minutes: expected a number of minutes above 0, got 'nan'"},
        {"--minutes inf", "--minutes: expected a number of minutes above 0, got 'inf'"},
        {"--minutes 1e400", "--minutes: expected a number of minutes above 0, got '1e400'"},
        {"--minutes 0", "--minutes: expected"},
        {"--minutes -1", "--minutes: expected"},
        {"--minutes 5min", "--minutes: expected"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {"--seed 18446744073709551616", "--seed: expected a whole number from 0 to 18446744073709551615"},
        {"--seed 1.5", "--seed: expected"},
        {"--seed 0x10", "--seed: expected"},
        {"--frames -3", "--frames: expected a whole number from 0 to 9223372036854775807, got '-3'"},
        {"--frames 1e30", "--frames: expected"},
        {"--chapter 1e10", "--chapter: expected a chapter number, counted from 1, got '1e10'"},
        {"--chapter -1", "--chapter: expected a chapter number, counted from 1, got '-1'"},
        {"--render-method 4", "--render-method: expected a whole number from 0 to 3, got '4'"},
        {"--render-method two", "--render-method: expected a whole number from 0 to 3, got 'two'"},
        {"--blob-max-areas 65", "--blob-max-areas: expected a whole number from 0 to 64, got '65'"},
        {"--blob-res-scale 0", "--blob-res-scale: expected a whole number from 1 to 16, got '0'"},
        {"--fps-report 0", "--fps-report: expected a whole number from 1 to 2147483647, got '0'"},
        {"--fps-report 1.5", "--fps-report: expected a whole number from 1"},
        {"--runs 0", "--runs: expected a whole number from 1 to 100000, got '0'"},
        {"--screenshot-every nan --out x", "--screenshot-every: expected a number of seconds above 0"},
        {"--seed 123456789012345678901234567890123456789012345678901234567890", "got '12345678901234567890"},
    };
    // Several entries lie one step outside a range, such as 65 for a limit of 64 or the largest
    // seed plus 1. For the 60-digit seed the first 20 digits of the echo are compared, which
    // leaves the message free to shorten the rest.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.args);
        std::vector<std::string> w = Words(std::string("vesk ") + b.args);
        std::vector<const char*> argv;
        for (const std::string& s : w) argv.push_back(s.c_str());
        ParseResult r = ParseAppOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find(b.says), std::string::npos) << r.output;
        // The first line break must come within the first 120 characters. Output without a break
        // fails as well, because npos is far larger than 120.
        EXPECT_LT(r.output.find('\n'), 120u) << "one short line: " << r.output;
    }
    ProcessResult nan = RunVeskBounded("--headless --minutes nan");
    EXPECT_EQ(nan.exitCode, 1) << nan.output;
    // Which numbers are chapters is known once the content is loaded; the message names them.
    for (const char* n : {"0", "4", "99999999999"}) {
        // The values 0 and 4 lie directly on either side of the chapters 1 to 3. Two frames are
        // enough, as the refusal is expected before a run gets going.
        ProcessResult chapter = RunVeskBounded(std::string("--headless --frames 2 --chapter ") + n);
        EXPECT_EQ(chapter.exitCode, 1) << chapter.output;
        EXPECT_NE(chapter.output.find(std::string("vesk: --chapter: ") + n +
                                      " is not a chapter; the content has chapters 1 to 3"),
                  std::string::npos)
            << chapter.output;
    }
}

// Runs each scene with a time limit and reads from the summary how much game time really passed.
TEST(BadInputTest, MinutesEndEveryScene) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // summary.
    const fs::path summary =
        fs::temp_directory_path() / ("vesk-minutes-" + std::to_string(::getpid()) + ".json");
    for (const char* scene : {"Run", "BlobPlayground", "Slicer", "RenderTest"}) {
        SCOPED_TRACE(scene);
        // Without this, a scene that writes no summary would be judged by the one the previous
        // scene left behind.
        fs::remove(summary);
        ProcessResult r = RunVeskBounded(std::string("--headless --scene ") + scene +
                                         " --minutes 0.1 --summary " + summary.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        nlohmann::json s = ReadJsonFile(summary.string());
        ASSERT_TRUE(s.is_object()) << r.output;
        // 0.1 minutes are 6 seconds. The tolerance leaves room for the run ending on a whole frame
        // rather than at the exact moment.
        EXPECT_NEAR(s["game_seconds"].get<double>(), 6.0, 0.1);
    }
    // A limit far beyond the run's length reserves nothing for it: the frames run and the summary
    // has its frame times.
    fs::remove(summary);
    // Here the 30 frames end the run, long before the 6e10 seconds that 1e9 minutes stand for.
    ProcessResult huge = RunVeskBounded("--headless --minutes 1e9 --frames 30 --summary " + summary.string());
    EXPECT_EQ(huge.exitCode, 0) << huge.output;
    nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_TRUE(s.is_object()) << huge.output;
    EXPECT_GT(s["frame_ms_p99"].get<double>(), 0.0);
    fs::remove(summary);
}

/// A copy of the shipped assets, changed by `edit`; removed with the object.
struct AssetsCopy {
    // The name depends on the process id alone, so two copies alive at once would share a folder.
    // Keep to one object at a time.
    fs::path dir = fs::temp_directory_path() / ("vesk-bad-assets-" + std::to_string(::getpid()));
    AssetsCopy() {
        // Clears what an interrupted run may have left; the copy below does not ask to overwrite,
        // so it would fail on files that already exist.
        fs::remove_all(dir);
        fs::copy(fs::path(VESK_BIN_PATH).parent_path() / "assets", dir, fs::copy_options::recursive);
    }
    ~AssetsCopy() { fs::remove_all(dir); }
    // Creates the file if it is new and otherwise replaces its whole content.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir / file, std::ios::trunc) << text;
    }
    // Changes the first occurrence of `from` and leaves later ones alone. The match is exact,
    // spaces included, so reformatting a shipped file can make it miss.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::ifstream in(dir / file);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        const std::size_t at = text.find(from);
        // A failed ASSERT returns from this function but not from the calling test. The test is
        // marked as failed and then carries on with the unedited file.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
};

// Damages a fresh copy of the assets in one way per case, starts the game on it and expects exit
// code 2 with an error that names the file.
TEST(BadInputTest, BrokenContentExitsWith2AndOneLineNamingTheFile) {
    // Builds 100000 objects, each inside the children list of the one before, then closes them
    // all. Reading this with unlimited recursion could use up the stack; the expected answer is a
    // refusal beyond 256 levels.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"name": "c", "children": [)";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    // The text in says must directly follow the folder's path. A second piece goes in also when
    // something variable stands between them, such as the index after "templates["; left empty, it
    // is not checked.
    struct Case {
        const char* what;
        std::function<void(const AssetsCopy&)> edit;
        std::string says;  ///< after the copy's folder
        std::string also = {};
    } cases[] = {
        {"a number beyond the double range",
         [](const AssetsCopy& a) {
             // The largest double is about 1.8e308, so 1e309 is valid JSON that has no finite
             // value in that type.
             a.Replace("templates/enemies.json", R"("MaxHp": 10,)", R"("MaxHp": 1e309,)");
         },
         "/templates/enemies.json: templates[", "MaxHp: number overflow parsing '1e309'"},
        {"100000 nested children",
         [&deep](const AssetsCopy& a) { a.Write("templates/deep.json", R"({"templates": [)" + deep + "]}"); },
         "/templates/deep.json: templates", "nested more than 256 levels deep"},
        {"no Run scene",
         [](const AssetsCopy& a) { a.Write("scenes.json", R"({"scenes": ["BlobPlayground"]})"); },
         "/scenes.json: scenes[0]: the first scene must be \"Run\""},
        {"the run scene's template renamed",
         [](const AssetsCopy& a) {
             a.Replace("templates/run_scene.json", R"("RunScene")", R"("RunScene2")");
         },
         "/templates: no template named \"RunScene\""},
        {"a content shader missing",
         [](const AssetsCopy& a) { fs::remove(a.dir / "shaders" / "unlit.glsl"); },
         "/shaders/unlit.glsl: missing"},
        {"an engine shader missing",
         [](const AssetsCopy& a) { fs::remove(a.dir / "shaders" / "lines.glsl"); },
         "/shaders/lines.glsl: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so each case starts from the shipped assets and the damage does
        // not add up.
        AssetsCopy assets;
        c.edit(assets);
        ProcessResult r = RunVeskBounded("--headless --frames 2 --assets " + assets.dir.string());
        EXPECT_EQ(r.exitCode, 2) << r.output;
        const std::size_t at = r.output.find(assets.dir.generic_string() + c.says);
        EXPECT_NE(at, std::string::npos) << r.output;
        if (!c.also.empty()) {
            EXPECT_NE(r.output.find(c.also), std::string::npos) << r.output;
        }
        // Searching from the start of the error, the first line break has to be the last character
        // of the output. This shows both that the message does not wrap and that nothing is
        // printed after it.
        EXPECT_EQ(r.output.find('\n', at), r.output.size() - 1) << "the error is the last, single line";
    }
}

// Covers three obstacles: an output path that is a file, a data folder that takes no files, and a
// store path occupied by a folder. The first two stop the game with code 2; the third lets it play
// on.
TEST(BadInputTest, FoldersThatCannotTakeFilesAreNamedOrWarnedAbout) {
    const fs::path file = fs::temp_directory_path() / ("vesk-out-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    ProcessResult out = RunVeskBounded("--headless --frames 2 --screenshot-every 1 --out " + file.string());
    EXPECT_EQ(out.exitCode, 2) << out.output;
    EXPECT_NE(out.output.find(file.string() + " exists but is not a folder"), std::string::npos)
        << out.output;
    fs::remove(file);

    // Files cannot be created in this proc folder whatever the user's rights, so the case also
    // holds when the tests run as root.
    ProcessResult data = RunVeskBounded("--headless --frames 2 --data-dir /proc/self/fdinfo");
    EXPECT_EQ(data.exitCode, 2) << data.output;
    EXPECT_NE(data.output.find("nothing can be saved in the data folder /proc/self/fdinfo"),
              std::string::npos)
        << data.output;

    // The store itself replaced by a folder: the game plays on, says so at start and at every
    // failed save, and the summary counts them.
    const fs::path dir = fs::temp_directory_path() / ("vesk-store-folder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The entry x keeps the folder from being empty, so a plain remove cannot clear it out of the
    // way of the store file.
    fs::create_directories(dir / "prefs.json" / "x");
    // Placed in the same data folder, so a written summary also shows that the folder itself takes
    // files and just the store is blocked.
    const fs::path summary = dir / "summary.json";
    ProcessResult r = RunVeskBounded("--headless --autoplay --frames 200 --data-dir " + dir.string() +
                                     " --summary " + summary.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find((dir / "prefs.json").string() + " is a folder, not a file"), std::string::npos)
        << r.output;
    nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_TRUE(s.is_object()) << r.output;
    EXPECT_GE(s["saves_failed"].get<int>(), 1);
    std::size_t warned = 0;
    // Starting one past the last match moves the search forward; starting at the match itself
    // would find it again without end.
    for (std::size_t at = r.output.find("not saved:"); at != std::string::npos;
         at = r.output.find("not saved:", at + 1))
        ++warned;
    // Ties the two reports together: a failed save without a warning, or a warning that was not
    // counted, makes the numbers differ.
    EXPECT_EQ(warned, static_cast<std::size_t>(s["saves_failed"].get<int>()));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::test
