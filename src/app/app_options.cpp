/*
 * Turns the command line into AppOptions, or into a text and an exit code when the program should
 * stop at once. CLI11 stores flags, names and paths straight into the options during the parse,
 * while numbers arrive as text and pass through the strict readers afterwards. The hand-written
 * rules between options come last, and only a command line that passes them yields options. The
 * chapter is judged in two steps: its digits are read here, and ChapterRangeError compares it with
 * the number of chapters once the caller knows that.
 */
#include "app/app_options.h"

#include "game/screen_director.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "mesh/slicer_shapes.h"
#include "platform/base/exit_codes.h"

namespace vesk {

namespace {

/// The value as the user typed it, cut short so that an error line stays one short line.
std::string Cut(const std::string& text) {
    // The limit holds for the result too: 41 characters become 37 plus three dots, which is 40,
    // while a text of exactly 40 stays whole.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}
std::string Quoted(const std::string& text) {
    return "'" + Cut(text) + "'";
}

/// A whole number in [min, max], digits only (no sign, no exponent): CLI11 would wrap "-1" into
/// an unsigned value and turn "1e30" into a confusing count error.
template <class T>
std::optional<std::string> ReadWhole(const char* flag, const std::string& text, T min, T max, T& out) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars alone would take a leading minus for a signed T and stop quietly at the first
    // other character, so the whole text is checked for digits. Leading zeros pass: 007 reads as
    // 7.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // Overflow shows only in ec: 18446744073709551616 for a 64-bit unsigned T is all digits and
    // read to its end, yet v stays 0, which would pass as in range when min is 0.
    if (!digitsOnly || ptr != end || ec != std::errc() || v < min || v > max)
        return std::string(flag) + ": expected a whole number from " + range + ", got " + Quoted(text);
    out = v;
    return std::nullopt;
}

/// A finite number above 0 (nan, inf and overflowing texts are refused).
std::optional<std::string> ReadPositive(const char* flag, const char* unit, const std::string& text,
                                        double& out) {
    // strtod sets errno on a range error but never clears it, so an ERANGE left by an earlier call
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double v = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // The emptiness test must come first, because end is still null for an empty text. Comparing
    // end with the end of the text refuses 5min, ERANGE catches 1e999, and isfinite is needed for
    // nan, for which v <= 0 is false.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) || v <= 0)
        return std::string(flag) + ": expected a number of " + unit + " above 0, got " + Quoted(text);
    out = v;
    return std::nullopt;
}

/// Any whole number: which ones are chapters is known only once the content is loaded, and the
/// message then names them (ChapterRangeError).
std::optional<std::string> ReadChapter(const std::string& text, AppOptions& o) {
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly) return "--chapter: expected a chapter number, counted from 1, got " + Quoted(text);
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for int, such as 99999999999, becomes -1, which can never be a chapter.
    // It is no error yet, so that the user later gets the message that names the chapters.
    o.chapter = ec == std::errc() && ptr == text.data() + text.size() ? v : -1;
    // Kept as typed because -1 has lost the digits, and because a typed 0 must differ from the
    // default 0.
    o.chapterText = text;
    return std::nullopt;
}

}  // namespace

// A non-empty chapterText selects the strict rule. With 3 chapters, a typed 0 or 5 gives a
// message, while the default 0 without text passes as the saved progress.
std::optional<std::string> ChapterRangeError(const AppOptions& o, int chapterCount) {
    const bool given = !o.chapterText.empty();
    // The lower bound of 1 counts only for a typed chapter; without text, 0 passes even when
    // chapterCount is 0.
    if (given ? o.chapter >= 1 && o.chapter <= chapterCount : o.chapter <= chapterCount) return std::nullopt;
    const std::string typed = given ? Cut(o.chapterText) : std::to_string(o.chapter);
    std::string has;
    if (chapterCount <= 0)
        has = "the content has no chapters";
    else if (chapterCount == 1)
        has = "the content has only chapter 1";
    else
        has = "the content has chapters 1 to " + std::to_string(chapterCount);
    return "--chapter: " + typed + " is not a chapter; " + has;
}

// Works in three stages: declare the options, let CLI11 parse, then read the numbers and check
// combinations. The first failure returns at once, so the user sees one message at a time.
ParseResult ParseAppOptions(int argc, const char* const* argv) {
    // CLI11 keeps references to these fields and writes to them inside parse, so o must stay in
    // place until then. A field whose option is not given keeps its default from AppOptions.
    AppOptions o;
    CLI::App app{"Vesk: a top-down action game. Plays in a window; with --headless it runs without one."};
    app.set_version_flag("--version", std::string("vesk 0.1.0"));
    app.add_flag("--headless", o.headless,
                 "Run without a window, with fixed 1/30 s frames as fast as possible");
    // Numbers are taken as text and read strictly below, so that every bad value gets one short line.
    std::string frames, seed, minutes, chapter, screenshotEvery, runs, renderMethod, blobMaxAreas,
        blobResScale, fpsReport;
    // The number texts are bound by reference as well, so they must live until the parse is over
    // and the readers have run.
    app.add_option("--frames", frames,
                   "Stop after N frames (headless default: 300, or none with --minutes; window: no limit)")
        ->type_name("N");
    app.add_option(
           "--seed", seed,
           "Seed of the random generator, 0 to 18446744073709551615 (headless default: 1; window: the "
           "clock)")
        ->type_name("N");
    app.add_option(
        "--data-dir", o.dataDir,
        "Folder of the saved data (default: $XDG_DATA_HOME/vesk; headless runs use a fresh scratch folder)");
    app.add_option("--assets", o.assetsDir,
                   "Folder of the game's content (default: assets next to the binary)");
    // The pointer is kept so that --show-targets can name --dev as its requirement; giving the
    // former alone is a parse error.
    auto* dev = app.add_flag(
        "--dev", o.dev,
        "Development keys and views (frame-rate label, pool statistics, frame-time report in the log, "
        "I shows the blob renderer's off-screen targets, F9 times the blob screen partitioner and, in "
        "the slicer, its cut)");
    app.add_flag("--show-targets", o.showTargets,
                 "With --dev: start with the off-screen target viewer shown over the whole screen (I hides "
                 "it, O switches alpha, up/down zoom, left/right step through the targets when zoomed in)")
        ->needs(dev);
    app.add_flag("--debug-draw", o.debugDraw, "Draw debug lines, rays and boxes (development aid)");
    app.add_flag("--autoplay", o.autoplay,
                 "The autoplay pilot steers the hero (keeps away from enemies, heads for drops), picks one of "
                 "the offers drawn at the start and on each level-up, and opens the chests it picks up");
    app.add_option("--minutes", minutes,
                   "End after M minutes of game time, in any scene (a run ends with outcome time_limit)")
        ->type_name("M");
    app.add_option(
           "--chapter", chapter,
           "Play chapter K, counted from 1 up to the number of chapters (default: the saved progress)")
        ->type_name("K");
    app.add_option(
           "--runs", runs,
           "Play N runs one after another in this process with one data folder, restarting through "
           "the game's own restart; with --autoplay, before each run the pilot buys upgrades in the "
           "menu: the cheapest affordable one (ties: health, damage, offline earnings) until none is "
           "affordable, then the cheapest once more for a rewarded ad when one is ready. Without --frames "
           "or --minutes there is no frame limit (default 1)")
        ->type_name("N");
    // A name outside the list fails inside parse and ends as a bad command line. An absent option
    // leaves ads empty, which stands for the default described in the help text.
    app.add_option("--ads", o.ads,
                   "Ad back-end: null (every reward at once, no screens), fake (placeholder screens) or sim "
                   "(a simulated ad network with load delays and fill rate, recorded in ads/network.jsonl of "
                   "the data folder). Default: null headless, sim in a window")
        ->check(CLI::IsMember({"null", "fake", "sim"}));
    app.add_option("--summary", o.summaryFile,
                   "Write a JSON run summary to FILE when the run ends (outcome, time, kills, level, skills, "
                   "passives, coins, frame times, allocations per frame, state hash; with runs: one entry per run; and "
                   "record: the saved coins, upgrade levels and game count after the last run)");
    app.add_option("--out", o.outDir, "Folder for screenshots (with --screenshot-every)");
    app.add_option("--screenshot-every", screenshotEvery,
                   "With --out: render on an offscreen window and save a PNG every SECONDS of game time")
        ->type_name("SECONDS");
    app.add_option("--screenshot", o.screenshotFile,
                   "Render --frames frames (default 60) of the chosen scene on an offscreen window, write the "
                   "last one to FILE as PNG and exit");
    app.add_option("--screen", o.screen,
                   "With --screenshot: bring the run to one of its screens first: start, choice, hud, levelup, "
                   "rewarded, pause, revive, fail, success, chest or claim (success with its claim watched, the "
                   "coins in flight) (the default frames then cover it)")
        ->type_name("NAME");
    app.add_option("--scene", o.scene,
                   "Start in this scene (Run, BlobPlayground, Slicer, or RenderTest: a still scene of lit "
                   "test objects; the default with --screenshot)");
    app.add_option("--render-method", renderMethod,
                   "Blob render method, 0 to 3: 0 box per group, 1 box with a low-resolution pass, 2 "
                   "partitioned screen regions with a low-resolution pass, 3 partitioned regions (default: "
                   "the scene's)")
        ->type_name("N");
    app.add_option("--blob-option", o.blobOption,
                   "Blob ray-march variant: NoOpt, Tuned or Parametric (default: the scene's; --dev: "
                   "Parametric with the evaluation-count view)")
        ->check(CLI::IsMember({"NoOpt", "Tuned", "Parametric"}));
    app.add_option("--blob-max-areas", blobMaxAreas,
                   "Most screen areas per blob group in render methods 2 and 3, 0 to 64 (0 or 1: no cut)")
        ->type_name("N");
    app.add_option("--blob-res-scale", blobResScale,
                   "Divisor of the blob low-resolution target's size, 1 to 16")
        ->type_name("N");
    app.add_flag("--blob-low-res", o.blobLowRes, "Blob shader uses the low-resolution depth (methods 1 and 2)");
    app.add_flag("--blob-shadows", o.blobShadows, "Blob groups cast shadows");
    app.add_option("--hero", o.hero,
                   "How the run draws the hero: model (its body parts, the default) or blob (one blob "
                   "surface over its animated skeleton)")
        ->check(CLI::IsMember({"model", "blob"}));
    // Kept for --mesh-file, which excludes it, so giving both is a parse error. The allowed names
    // come from SlicerShapes, so the list is not repeated here.
    auto* mesh = app.add_option("--mesh", o.mesh, "With --scene Slicer: the shape to slice (default torus)")
                     ->check(CLI::IsMember(SlicerShapes::Names()));
    app.add_option(
           "--mesh-file", o.meshFile,
           "With --scene Slicer: slice a mesh file instead (Wavefront OBJ, or binary or ASCII STL); a bad "
           "file stops start-up with its name and line (exit code 2)")
        ->excludes(mesh);
    app.add_option(
           "--fps-report", fpsReport,
           "Write the frame-time report (per-second min/max/avg frame rate, CSV) after SECONDS (a whole "
           "number from 1) of real time to the data folder (the current folder when that is a scratch "
           "one) and quit; --dev also reports to the log after 120 s or on the key R (F8 in the slicer)")
        ->type_name("SECONDS");
    auto* record = app.add_option("--record", o.recordFile,
                                  "Record the run to FILE: seed, chapter, content hash, settings, saved "
                                  "data and every input event with its frame, for --replay");
    app.add_option("--replay", o.replayFile,
                   "Play the recording FILE back headless with its seed, settings and input, and check "
                   "the state hash every frame (reported every 10 s of game time) and at the end; "
                   "exit 3 naming the first frame where the run differs, exit 2 for a recording made "
                   "with other content")
        ->excludes(record);
    app.add_option("--log-level", o.logLevel, "Lowest log level shown: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    // options stays empty until the very end, which is how the early returns tell the caller to
    // exit.
    ParseResult r;
    try {
        // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand
        // before the general one, or a request for help would end as a bad command line.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.output = app.help();
        r.exitCode = static_cast<int>(ExitCode::Done);
        return r;
    } catch (const CLI::CallForVersion&) {
        // This literal is what --version prints; the text given to set_version_flag is not used
        // here, so the two must be changed together.
        r.output = "vesk 0.1.0\n";
        r.exitCode = static_cast<int>(ExitCode::Done);
        return r;
    } catch (const CLI::ParseError& e) {
        r.output = std::string("vesk: ") + e.what() + "\nRun with --help for the options.\n";
        r.exitCode = static_cast<int>(ExitCode::BadCommandLine);
        return r;
    }
    // Fills r through the reference and returns a copy, so that a check can end the function with
    // a single return statement.
    auto fail = [&r](const std::string& message) {
        r.output = "vesk: " + message + "\nRun with --help for the options.\n";
        r.exitCode = static_cast<int>(ExitCode::BadCommandLine);
        return r;
    };
    // The first bad value in the order below wins, not the first one typed: --runs 0 --frames x
    // reports --frames. A reader runs only when its option was given, since the text is otherwise
    // empty and would be refused.
    std::optional<std::string> error;
    if (!error && app.count("--frames"))
        error = ReadWhole<std::int64_t>("--frames", frames, 0, std::numeric_limits<std::int64_t>::max(),
                                        o.frames);
    if (!error && app.count("--seed"))
        error =
            ReadWhole<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max(), o.seed);
    // The default 0 means no limit, but it cannot be typed, as the reader asks for more than 0.
    if (!error && app.count("--minutes")) error = ReadPositive("--minutes", "minutes", minutes, o.minutes);
    if (!error && app.count("--chapter")) error = ReadChapter(chapter, o);
    if (!error && app.count("--runs")) error = ReadWhole<int>("--runs", runs, 1, 100000, o.runs);
    // The minimum of 0 keeps -1, which stands for the scene's own value, out of reach of the
    // command line. The two blob numbers below follow the same rule.
    if (!error && app.count("--render-method"))
        error = ReadWhole<int>("--render-method", renderMethod, 0, 3, o.renderMethod);
    if (!error && app.count("--blob-max-areas"))
        error = ReadWhole<int>("--blob-max-areas", blobMaxAreas, 0, 64, o.blobMaxAreas);
    if (!error && app.count("--blob-res-scale"))
        error = ReadWhole<int>("--blob-res-scale", blobResScale, 1, 16, o.blobResScale);
    if (!error && app.count("--fps-report"))
        error = ReadWhole<int>("--fps-report", fpsReport, 1, std::numeric_limits<int>::max(), o.fpsReport);
    if (!error && app.count("--screenshot-every"))
        error = ReadPositive("--screenshot-every", "seconds", screenshotEvery, o.screenshotEvery);
    if (error) return fail(*error);
    // A typed 1 looks the same as the default 1 in both seed and runs, so only the count tells
    // them apart.
    o.seedGiven = app.count("--seed") > 0;
    o.runsGiven = app.count("--runs") > 0;
    // screenshotEvery is above 0 only when its option was given and read. The reverse is not
    // asked: --out alone is accepted.
    if (o.screenshotEvery > 0 && o.outDir.empty()) return fail("--screenshot-every needs --out DIR");
    if (!o.screen.empty()) {
        ShownScreen shown;
        // The name is tested before the two rules below, so a misspelt screen gets the list of
        // names even when --screenshot is missing too. The parsed value is dropped, and the
        // options carry the name as text.
        if (!ScreenDirector::Parse(o.screen, shown)) {
            std::string names;
            for (const std::string& n : ScreenDirector::Names()) names += (names.empty() ? "" : ", ") + n;
            return fail("--screen " + o.screen + ": no such screen (screens: " + names + ")");
        }
        if (o.screenshotFile.empty()) return fail("--screen needs --screenshot FILE");
        if (!o.scene.empty() && o.scene != "Run") return fail("--screen needs the Run scene");
    }
    // The scene must read exactly Slicer; without --scene the field is empty and both mesh options
    // are refused.
    if ((!o.mesh.empty() || !o.meshFile.empty()) && o.scene != "Slicer")
        return fail("--mesh and --mesh-file need --scene Slicer");
    r.options = o;
    return r;
}

}  // namespace vesk
