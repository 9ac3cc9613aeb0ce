#pragma once
// A run's recording (--record) and its playback check (--replay). The file holds what makes a run
// repeat: the seed, the chapter, the hash of the content, the settings that shape the run, the
// saved preferences it started from, and per frame the frame's time step and real-time clock, the
// screen size when it changed, every input event from outside the game, and the state hash after
// the frame. A replay plays the frames headless and stops at the first frame whose hash differs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace vesk {

class Engine;
struct AppOptions;

/// The options that shape what happens in a run (the rest only change how it is shown or measured).
struct RecordedSettings {
    bool headless = true;  ///< how the run was played (a replay is always headless)
    bool autoplay = false;
    double minutes = 0;
    int chapter = 0;
    bool dev = false;
    std::string scene;
    bool scriptedBlobSteer = false;
    /// The start screens take no touch (headless runs tap through them).
    bool tapThrough = false;
    int renderMethod = -1;
    std::string blobOption;
    int blobMaxAreas = -1;
    int blobResScale = -1;
    bool blobLowRes = false;
    bool blobShadows = false;
    std::string mesh;
    int runs = 1;
    bool runsGiven = false;
    /// The ad back-end in effect and how soon its placeholder ads answer themselves.
    std::string ads;
    float adAutoAnswerSeconds = 0;
    /// The local date and time the saved record saw at the start (offline earnings count from it).
    std::string clock;
};

/// A settings file of the data folder as the run found it.
struct RecordedFile {
    std::string name;
    std::string text;
};

struct RecordedFrame {
    double delta = 0;
    double realtime = 0;
    /// The screen size at the frame's start when it differs from the frame before (0: unchanged).
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<InputEvent> events;
    std::uint64_t stateHash = 0;
};

struct RunRecording {
    static constexpr int kVersion = 1;
    std::uint64_t seed = 0;
    std::string contentHash;
    RecordedSettings settings;
    /// The preference store's text when the run started (the saved record among it).
    std::string preferences;
    /// The data folder's settings files (remote settings, services) that existed at the start.
    std::vector<RecordedFile> dataFiles;
    std::vector<RecordedFrame> frames;

    /// Writes the file; an empty string on success, else what failed.
    std::string Write(const std::filesystem::path& file) const;
    /// Reads a file written by Write; false with `error` for anything else.
    static bool Read(const std::filesystem::path& file, RunRecording& out, std::string& error);
    /// `o` as the recorded run had it, played headless into a scratch folder.
    void ApplyTo(AppOptions& o) const;
    /// Reads the files `names` of `dir` that exist into dataFiles.
    void KeepDataFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);
    /// Writes dataFiles and the preferences into `dir` (the replay's scratch folder).
    std::string RestoreDataFiles(const std::filesystem::path& dir, const std::string& preferencesFile) const;
};

/// A hash of every content file (*.json under `assetsDir`, by relative path and bytes), in hex.
std::string ContentHash(const std::filesystem::path& assetsDir);
/// The run's state hash in the active scene (0 when the scene has no run controller).
std::uint64_t SceneStateHash(Engine& engine);
std::string HashText(std::uint64_t hash);

/// Records a run: installed as the input tap for the frame events, told after every frame.
class RunTape final : public IInputTap {
public:
    explicit RunTape(RunRecording header);
    ~RunTape() override;
    void OnFrameEvents(const std::vector<InputEvent>& events) override;
    void AfterFrame(Engine& engine);
    const RunRecording& Recording() const { return _rec; }

private:
    RunRecording _rec;
    int _lastWidth = 0, _lastHeight = 0;
};

/// Plays `rec` on `engine` (content and scene loaded, start-ups run). `afterFrame` runs after each
/// frame as in a live run. Returns 0 when every frame's hash matches, else 3 with `report` naming
/// the first frame where the run differs; `report` also gets the 10 s checkpoints.
int PlayRecording(Engine& engine, const RunRecording& rec, const std::function<void()>& afterFrame,
                  std::string& report);

}  // namespace vesk
