#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include "mesh/slicer_shapes.h"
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
    app.add_flag(
        "--dev", o.dev,
        "Development keys and views (frame-rate label, pool statistics, frame-time report in the log, "
        "F9 times the slicer's cut)");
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
    auto* mesh = app.add_option("--mesh", o.mesh, "With --scene Slicer: the shape to slice (default torus)")
                     ->check(CLI::IsMember(SlicerShapes::Names()));
    app.add_option(
           "--mesh-file", o.meshFile,
           "With --scene Slicer: slice a mesh file instead (Wavefront OBJ, or binary or ASCII STL); a bad "
           "file stops start-up with its name and line (exit code 2)")
        ->excludes(mesh);
    app.add_option(
           "--fps-report", o.fpsReport,
           "Write the frame-time report (per-second min/max/avg frame rate, CSV) after SECONDS of real "
           "time to the data folder (the current folder when that is a scratch one) and quit; --dev "
           "also reports to the log after 120 s or on the key R (F8 in the slicer)")
        ->check(CLI::PositiveNumber);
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
    if ((!o.mesh.empty() || !o.meshFile.empty()) && o.scene != "Slicer") {
        r.output = "vesk: --mesh and --mesh-file need --scene Slicer\nRun with --help for the options.\n";
        r.exitCode = static_cast<int>(ExitCode::BadCommandLine);
        return r;
    }
    r.options = o;
    return r;
}

}  // namespace vesk
