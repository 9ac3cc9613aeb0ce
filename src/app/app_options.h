#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

struct AppOptions {
    bool headless = false;
    std::int64_t frames = 0;  ///< 0: no limit in a window; headless default below
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;    ///< empty: default (window) or a scratch dir (headless)
    std::string assetsDir;  ///< empty: "assets" next to the binary
    bool dev = false;
    /// With dev: the render-target viewer starts shown.
    bool showTargets = false;
    bool debugDraw = false;
    std::string screenshotFile;  ///< render --frames frames (default 60) of the scene, write the last, exit
    std::string screen;  ///< with --screenshot: a screen of the run to show (ScreenDirector::Names)
    std::string scene;  ///< a scene by name instead of the first; with --screenshot: the render test scene
    std::string logLevel = "info";
    bool showVersion = false;
    /// The pilot plays the hero.
    bool autoplay = false;
    /// Game-time limit in minutes (0: none); the run ends with outcome time_limit.
    double minutes = 0;
    /// Chapter as the interface shows it (from 1); 0: the saved progress.
    int chapter = 0;
    /// --chapter as typed (empty: not given). The parser takes any whole number; whether it names
    /// a chapter is known once the content is loaded (-1 in `chapter`: too large for a number).
    std::string chapterText;
    /// Where the JSON run summary goes (empty: none).
    std::string summaryFile;
    /// Folder of periodic screenshots (with screenshotEvery > 0).
    std::string outDir;
    double screenshotEvery = 0;
    /// Blob renderer settings over the scene's own (-1 / empty / false: the scene's value).
    int renderMethod = -1;
    std::string blobOption;
    int blobMaxAreas = -1;
    int blobResScale = -1;
    bool blobLowRes = false;
    bool blobShadows = false;
    /// How the hero is drawn: "model" (its body parts) or "blob".
    std::string hero = "model";
    /// The slicer scene's mesh: a shape by name, or a mesh file (OBJ or STL).
    std::string mesh;
    std::string meshFile;
    /// Above 0: write the frame-time report file after this many seconds and quit.
    int fpsReport = 0;
    /// Runs played one after another in this process (the game's own restart between them).
    int runs = 1;
    /// --runs was given: the menu pilot buys upgrades before each run.
    bool runsGiven = false;
    /// Ad back-end: "null", "fake" or "sim"; empty: null headless, sim in a window.
    std::string ads;
    /// Write the run's recording (seed, content hash, settings, every input event) to this file.
    std::string recordFile;
    /// Play a recording back headless and check its state hashes (exit 3 where they part).
    std::string replayFile;
};

struct ParseResult {
    std::optional<AppOptions> options;  ///< empty: exit with `exitCode` (after --help, --version or an error)
    int exitCode = 0;
    std::string output;  ///< text for standard output (help) or standard error (errors)
};

/// Parses argv. Unknown flags and bad values are errors with exit code 1.
ParseResult ParseAppOptions(int argc, const char* const* argv);

/// Empty when the options' chapter is one of the content's `chapterCount` chapters (or, not
/// given, the saved progress); otherwise the message naming the chapters there are
/// ("--chapter: 0 is not a chapter; the content has chapters 1 to 3").
std::optional<std::string> ChapterRangeError(const AppOptions& o, int chapterCount);
/// Headless runs without --frames stop after this many frames.
inline constexpr std::int64_t kDefaultHeadlessFrames = 300;

}  // namespace vesk
