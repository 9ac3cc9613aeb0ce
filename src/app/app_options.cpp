#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include "platform/base/exit_codes.h"

namespace vesk {

ParseResult ParseAppOptions(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App app{"Vesk: a top-down action game. Plays in a window; with --headless it runs without one."};
    app.set_version_flag("--version", std::string("vesk 0.1.0"));
    app.add_flag("--headless", o.headless,
                 "Run without a window, with fixed 1/30 s frames as fast as possible");
    app.add_option("--frames", o.frames,
                   "Stop after N frames (headless default: 300, or none with --minutes; window: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the random generator (headless default: 1; window: the clock)");
    app.add_option(
        "--data-dir", o.dataDir,
        "Folder of the saved data (default: $XDG_DATA_HOME/vesk; headless runs use a fresh scratch folder)");
    app.add_option("--assets", o.assetsDir,
                   "Folder of the game's content (default: assets next to the binary)");
    app.add_flag("--dev", o.dev, "Development keys and views");
    app.add_flag("--debug-draw", o.debugDraw, "Draw debug lines, rays and boxes (development aid)");
    app.add_flag("--autoplay", o.autoplay,
                 "The autoplay pilot steers the hero (keeps away from enemies, heads for drops) and takes a "
                 "skill on each level-up");
    app.add_option("--minutes", o.minutes, "End the run after M minutes of game time (outcome time_limit)")
        ->check(CLI::PositiveNumber);
    app.add_option("--chapter", o.chapter, "Play chapter K, counted from 1 (default: the saved progress)")
        ->check(CLI::PositiveNumber);
    app.add_option("--summary", o.summaryFile,
                   "Write a JSON run summary to FILE when the run ends (outcome, time, kills, level, skills, "
                   "coins, frame times, allocations per frame, state hash)");
    app.add_option("--out", o.outDir, "Folder for screenshots (with --screenshot-every)");
    app.add_option("--screenshot-every", o.screenshotEvery,
                   "With --out: render on an offscreen window and save a PNG every SECONDS of game time")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", o.screenshotFile,
                   "Render --frames frames (default 60) of the chosen scene on an offscreen window, write the "
                   "last one to FILE as PNG and exit");
    app.add_option("--scene", o.scene,
                   "Start in this scene (Run, BlobPlayground, Slicer, or RenderTest: a still scene of lit "
                   "test objects; the default with --screenshot)");
    app.add_option("--render-method", o.renderMethod,
                   "Blob render method: 0 box per group, 1 box with a low-resolution pass, 2 partitioned "
                   "screen regions with a low-resolution pass, 3 partitioned regions (default: the scene's)")
        ->check(CLI::Range(0, 3));
    app.add_option("--blob-option", o.blobOption,
                   "Blob ray-march variant: NoOpt, Tuned or Parametric (default: the scene's; --dev: "
                   "Parametric with the evaluation-count view)")
        ->check(CLI::IsMember({"NoOpt", "Tuned", "Parametric"}));
    app.add_option("--blob-max-areas", o.blobMaxAreas,
                   "Most screen areas per blob group in render methods 2 and 3 (0 or 1: no cut)")
        ->check(CLI::Range(0, 64));
    app.add_option("--blob-res-scale", o.blobResScale,
                   "Divisor of the blob low-resolution target's size")
        ->check(CLI::Range(1, 16));
    app.add_flag("--blob-low-res", o.blobLowRes, "Blob shader uses the low-resolution depth (methods 1 and 2)");
    app.add_flag("--blob-shadows", o.blobShadows, "Blob groups cast shadows");
    app.add_option("--log-level", o.logLevel, "Lowest log level shown: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    ParseResult r;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.output = app.help();
        r.exitCode = static_cast<int>(ExitCode::Done);
        return r;
    } catch (const CLI::CallForVersion&) {
        r.output = "vesk 0.1.0\n";
        r.exitCode = static_cast<int>(ExitCode::Done);
        return r;
    } catch (const CLI::ParseError& e) {
        r.output = std::string("vesk: ") + e.what() + "\nRun with --help for the options.\n";
        r.exitCode = static_cast<int>(ExitCode::BadCommandLine);
        return r;
    }
    o.seedGiven = app.count("--seed") > 0;
    if (o.screenshotEvery > 0 && o.outDir.empty()) {
        r.output = "vesk: --screenshot-every needs --out DIR\nRun with --help for the options.\n";
        r.exitCode = static_cast<int>(ExitCode::BadCommandLine);
        return r;
    }
    r.options = o;
    return r;
}

}  // namespace vesk
