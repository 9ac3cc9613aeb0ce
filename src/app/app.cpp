#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/frame_time_histogram.h"
#include "app/interface_wiring.h"
#include "app/services_setup.h"
#include "app/run_recording.h"
#include "characters/dev_mode.h"
#include "diagnostics/diagnostics_setup.h"
#include "game/game_manager.h"
#include "game/menu_pilot.h"
#include "game/run_recorder.h"
#include "game/run_scene.h"
#include "game/screen_director.h"
#include "mesh/mesh_file.h"
#include "mesh/mesh_slice_extractor.h"
#include "mesh/slicer_scene.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"
#include "platform/base/exit_codes.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/debug/debug_lines.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/physics/physics_world.h"
#include "platform/render/host/screenshot.h"
#include "platform/render/host/window_renderer.h"
#include "platform/render/image_io.h"
#include "platform/render/render_test_scene.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/preference_store.h"
#include "platform/services/remote_settings_service.h"
#include "progression/data_manager.h"
#include "run/entity_factory.h"
#include "services/services_config.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {
constexpr const char* kRenderTestScene = "RenderTest";

constexpr const char* kLogFolder = "logs";
constexpr const char* kLogFileName = "vesk.log";

struct LogFileClose {
    ~LogFileClose() { Log::CloseFile(); }
};

/// A scratch data folder belongs to this run only: removed however the run ends.
struct ScratchCleanup {
    std::string path;
    ~ScratchCleanup() {
        if (path.empty()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

fs::path DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical(fs::path(argv0), ec);
    if (ec) exe = fs::path(argv0);
    return exe.parent_path() / "assets";
}

/// The process's own resident memory in MiB: resident pages less the file-backed ones (the
/// program's code pages come in as new code paths first run, which is not growth of its data).
/// 0 where /proc is not there.
double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0.0;
    long pages = 0, resident = 0, shared = 0;
    const int read = std::fscanf(f, "%ld %ld %ld", &pages, &resident, &shared);
    std::fclose(f);
    if (read != 3) return 0.0;
    return static_cast<double>(resident - shared) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

#if defined(__SANITIZE_ADDRESS__)
#define VESK_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_ASAN_HEAP 1
#endif
#endif
#if defined(VESK_ASAN_HEAP)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

/// The bytes the program holds on the heap now, in MiB (what it asked for and has not freed;
/// not the allocator's free pages or the sanitizer's quarantine), so growth between two runs is
/// growth of the program's data. 0 where the allocator cannot tell.
double HeapInUseMiB() {
#if defined(VESK_ASAN_HEAP)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#elif defined(__GLIBC__)
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
#else
    return 0.0;
#endif
}

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// Measures each frame between two after-frame calls (so its own work is not counted) and tells
/// when the run is over.
class RunWatch {
public:
    RunWatch(Engine& engine, const AppOptions& o, std::uint64_t seed)
        : _engine(engine), _options(o), _seed(seed), _loadsSeen(engine.SceneLoadCount()) {
        Mark();
    }
    /// False once the last run ended (death, boss killed) or its time limit passed, in any scene.
    /// A run that ends before the last is recorded and the next one starts through the game's own
    /// restart, after the menu pilot's purchases.
    bool AfterFrame() {
        const double cpu = CpuSeconds();
        const std::uint64_t allocs = AllocCounter::Count();
        _frameMs.Add((cpu - _cpu) * 1000.0);
        if (Time::GameTime() >= 10.0) {
            _allocs += allocs - _allocMark;
            ++_countedFrames;
        }
        SampleWarm();
        bool go = true;
        const RunRecorder* r = Recorder();
        // A run that has ended waits for the game's own restart even when its time limit passes
        // meanwhile (a boss killed in the last seconds): it is recorded once, by the runs loop.
        if (_options.runsGiven && _options.headless && (_pendingSet || !TimeUp())) {
            go = AfterFrameOfRuns(r);
            Mark();
            return go;
        }
        // In a window the end screens lead back to the menu and a new run; only a time limit ends
        // the game there.
        if ((r && r->Ended() && _options.headless) || TimeUp()) {
            _runs.push_back(RunEntry());
            Log::Info("run " + std::to_string(_runs.size()) + " of " + std::to_string(_options.runs) +
                      " ended: " + RunSummary::OutcomeName(_runs.back().outcome));
            if (static_cast<int>(_runs.size()) < _options.runs && StartNextRun())
                go = true;
            else
                go = false;
            _runEnded = !go;
        }
        Mark();
        return go;
    }
    /// Runs one after another (headless --runs): a run that has ended is noted, and it is over when
    /// the game restarts itself (the end screens' buttons, which the pilot presses, so the chapter
    /// and the end reward are saved as a player's would be). If nothing restarts the scene within
    /// kRestartGraceFrames (no end screens in the scene) the loop restarts it. A revive puts the
    /// noted end away and the run goes on.
    bool AfterFrameOfRuns(const RunRecorder* r) {
        if (_engine.SceneLoadCount() != _loadsSeen) {
            _loadsSeen = _engine.SceneLoadCount();
            if (!_pendingSet) return true;  // a restart not at an end (a development key)
            return RunOver(false);
        }
        if (r && r->Ended()) {
            if (!_pendingSet) {
                _pending = RunEntry();
                _pendingSet = true;
                _waitFrames = 0;
            } else if (++_waitFrames > kRestartGraceFrames) {
                return RunOver(true);
            }
        } else {
            _pendingSet = false;
        }
        return true;
    }
    /// Records the noted run with the record as it stands now; starts the next one (restarting the
    /// scene when `restart`) or reports that the last is done.
    bool RunOver(bool restart) {
        RunSummary entry = _pending;
        _pendingSet = false;
        if (DataManager::HasData()) {
            entry.savedCoins = DataManager::GameData().money;
            entry.gameCount = DataManager::GameData().gameCount;
        }
        _runs.push_back(entry);
        Log::Info("run " + std::to_string(_runs.size()) + " of " + std::to_string(_options.runs) +
                  " ended: " + RunSummary::OutcomeName(entry.outcome));
        if (static_cast<int>(_runs.size()) >= _options.runs) {
            _runEnded = true;
            return false;
        }
        if (restart) {
            const bool started = StartNextRun();
            _loadsSeen = _engine.SceneLoadCount();
            if (!started) _runEnded = true;
            return started;
        }
        if (!_engine.RunLoadStartups()) return false;
        MenuStep();
        return true;
    }

    /// The menu before a run (with --runs): the pilot's purchases, logged.
    void MenuStep() {
        if (!_options.runsGiven || !_options.autoplay) return;
        const MenuPilotReport m = MenuPilot::BuyUpgrades(_engine.ActiveScene());
        std::string what;
        for (PassiveUpgradeType t : m.bought) what += std::string(what.empty() ? "" : ", ") + ToString(t);
        if (m.adRequested) what += std::string(what.empty() ? "" : ", ") + ToString(m.adType) + " for an ad";
        if (DataManager::HasData())
            Log::Info("menu: " + (what.empty() ? std::string("nothing bought") : "bought " + what) + "; " +
                      std::to_string(DataManager::GameData().money) + " coins left");
    }
    /// Program links made during play (rendered runs), read before the renderer goes.
    void SetProgramLinks(int links) { _programLinks = links; }
    void Mark() {
        _cpu = CpuSeconds();
        _allocMark = AllocCounter::Count();
    }
    /// The process's summary: the last run's figures, every run, and the record after them.
    RunSummary Summary() {
        RunSummary s = _runEnded && !_runs.empty() ? _runs.back() : RunEntry();
        s.runs = _runs;
        if (!_runEnded) s.runs.push_back(s);  // the run the frame limit cut short
        if (DataManager::HasData()) {
            const Data& d = DataManager::GameData();
            s.hasRecord = true;
            s.record = RecordSummary{d.money,     d.healthUpgrade, d.damageUpgrade, d.offlineEarningsUpgrade,
                                     d.gameCount, d.chapter};
        }
        return s;
    }

    RunSummary RunEntry() {
        RunSummary s;
        s.seed = _seed;
        s.gameSeconds = Time::GameTime();  // scenes without a run have their time too
        if (const RunRecorder* r = Recorder()) r->Fill(s);
        if (s.outcome == RunOutcome::None) s.outcome = RunOutcome::TimeLimit;
        s.frameMsP50 = _frameMs.Percentile(0.5);
        s.frameMsP99 = _frameMs.Percentile(0.99);
        s.frameMsMax = _frameMs.MaxMs();
        s.programLinksAfterLoad = _programLinks;
        s.allocationsPerFrame =
            _countedFrames ? static_cast<double>(_allocs) / static_cast<double>(_countedFrames) : 0.0;
        s.savesFailed = PreferenceStore::Current().FailedSaves();
        s.poolAllocations = EntityFactory::Instance().GetStatistics().AllocCount;
        s.poolAllocationsAfterWarmup = _warmSampled ? std::max(0, s.poolAllocations - _poolAtWarm) : 0;
        s.residentMiBWarm = _warmSampled ? _residentWarmMiB : 0.0;
        s.heapMiBWarm = _warmSampled ? _heapWarmMiB : 0.0;
        s.residentMiBEnd = ResidentMiB();
        s.physicsOverReserveSteps = PhysicsWorld::OverReserveSteps();
        return s;
    }

    /// The closing line of a run for the log: how it ended, the game time, kills, level and coins.
    /// Empty when the scene played was not a run.
    std::string EndMessage(const RunSummary& s) {
        const RunRecorder* r = Recorder();
        if (!r) return "";
        std::string how;
        switch (r->Outcome()) {
            case RunOutcome::Died:
                how = "the hero died";
                break;
            case RunOutcome::BossKilled:
                how = "the final boss was killed";
                break;
            default:
                how = TimeUp() ? "the time limit was reached" : "stopped before its end";
                break;
        }
        char text[256];
        std::snprintf(text, sizeof text,
                      "run ended: %s after %lld:%02lld of game time; %d kills, level %d, %d coins (%d saved)",
                      how.c_str(), static_cast<long long>(s.gameSeconds) / 60,
                      static_cast<long long>(s.gameSeconds) % 60, s.kills, s.level, s.coins,
                      DataManager::HasData() ? DataManager::GameData().money : 0);
        return text;
    }

private:
    /// The game's own restart (the run controller reloads its scene), then the new scene's
    /// start-ups and the menu. False when there is no run controller to restart.
    bool StartNextRun() {
        GameManager* manager = _engine.ActiveScene().FindComponent<GameManager>();
        if (!manager) return false;
        manager->Restart();
        if (!_engine.RunLoadStartups()) return false;
        MenuStep();
        return true;
    }
    /// Once per run, after its first 10 s of game time: what the process holds and what the
    /// pools have made, so a summary shows memory growth from run to run and pool spill in a run.
    void SampleWarm() {
        const RunRecorder* r = Recorder();
        if (r && !r->Started()) return;
        const double start = r ? r->StartSeconds() : 0.0;
        const int load = _engine.SceneLoadCount();
        if (_warmSampled && start == _warmRunStart && load == _warmLoad) return;
        if (Time::GameTime() - start < 10.0) return;
        _warmSampled = true;
        _warmRunStart = start;
        _warmLoad = load;
        _residentWarmMiB = ResidentMiB();
        _heapWarmMiB = HeapInUseMiB();
        _poolAtWarm = EntityFactory::Instance().GetStatistics().AllocCount;
    }
    const RunRecorder* Recorder() const { return _engine.ActiveScene().FindComponent<RunRecorder>(); }
    /// The --minutes limit of game time has passed in this run.
    bool TimeUp() {
        const RunRecorder* r = Recorder();
        // A run scene just loaded has not started its clock yet: its time is not up.
        if (r && !r->Started()) return false;
        const double start = r ? r->StartSeconds() : 0.0;
        return _options.minutes > 0 && Time::GameTime() - start >= _options.minutes * 60.0;
    }
    Engine& _engine;
    const AppOptions& _options;
    std::uint64_t _seed;
    int _loadsSeen = 0;
    std::vector<RunSummary> _runs;
    bool _runEnded = false;
    /// 40 s of frames: the failure screen (after a revive offer) and the success screen end well
    /// within it.
    static constexpr int kRestartGraceFrames = 1200;
    RunSummary _pending;
    bool _pendingSet = false;
    int _waitFrames = 0;
    FrameTimeHistogram _frameMs;
    double _cpu = 0;
    std::uint64_t _allocMark = 0;
    std::uint64_t _allocs = 0;
    std::int64_t _countedFrames = 0;
    int _programLinks = 0;
    bool _warmSampled = false;
    double _warmRunStart = 0;
    int _warmLoad = -1;
    double _residentWarmMiB = 0;
    double _heapWarmMiB = 0;
    int _poolAtWarm = 0;
};
/// The slicer scene over the shape or file of the command line; with --dev, F9 times its cut.
/// False (logged) for a mesh file that cannot be read.
bool RegisterSlicerScene(Engine& engine, const AppOptions& o) {
    SlicerSceneOptions slicer;
    if (!o.mesh.empty()) slicer.MeshName = o.mesh;
    if (!o.meshFile.empty()) {
        MeshFileResult read = ReadMeshFile(o.meshFile);
        if (!read) {
            Log::Error(read.Error);
            return false;
        }
        slicer.FileMesh = std::make_shared<const MeshData>(std::move(read.Mesh));
        slicer.FileLabel = o.meshFile;
    }
    const bool dev = o.dev;
    engine.RegisterSceneBuilder("Slicer", [slicer, dev](Scene& scene) {
        SlicerScene::Build(scene, slicer);
        if (!dev) return;
        auto& runner = scene.CreateEntity("Slicer Timing").AddComponent<PerfExperimentRunner>();
        runner.Experiments.push_back(std::make_shared<FunctionExperiment>("MeshSliceExtractor.Cut", [&scene] {
            const MeshSliceExtractor* ex = scene.FindComponent<MeshSliceExtractor>();
            if (ex && ex->ConvertedMesh())
                MeshSliceExtractor::Cut(*ex->ConvertedMesh(), ex->CurrentPlacement(), ex->SliceHeight);
        }));
    });
    return true;
}
}  // namespace

int RunApp(const AppOptions& given, const char* argv0) {
    // A replay runs headless with the recorded seed and settings.
    AppOptions o = given;
    const bool replaying = !given.replayFile.empty();
    RunRecording replay;
    if (replaying) {
        std::string error;
        if (!RunRecording::Read(given.replayFile, replay, error)) {
            Log::Error("--replay: " + error);
            return static_cast<int>(ExitCode::BadContent);
        }
        replay.ApplyTo(o);
    }
    Log::SetMinimumLevel(o.logLevel == "error"     ? LogLevel::Error
                         : o.logLevel == "warning" ? LogLevel::Warning
                                                   : LogLevel::Info);
    // Headless runs never touch a player's save unless a folder is named.
    DataDirResult data =
        ResolveDataDir(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir), o.headless);
    if (!data) {
        Log::Error(data.error);
        return static_cast<int>(ExitCode::BadContent);
    }
    // The screenshot folder is made and tried before the run, not found unusable at the first shot.
    if (!o.outDir.empty()) {
        DataDirResult out = PrepareWritableFolder(o.outDir, "the screenshot folder (--out)");
        if (!out) {
            Log::Error(out.error);
            return static_cast<int>(ExitCode::BadContent);
        }
    }
    if (replaying) {
        const std::string error = replay.RestoreDataFiles(data.path, PreferenceStore::kFileName);
        if (!error.empty()) {
            Log::Error("--replay: cannot restore the recorded data folder: " + error);
            return static_cast<int>(ExitCode::RuntimeError);
        }
        // Offline earnings count from the clock the recorded run saw.
        DataManager::SetClock([clock = replay.settings.clock] { return clock; });
    }
    RunRecording header;
    if (!o.recordFile.empty()) {
        header.KeepDataFiles(data.path, {RemoteSettingsService::kFileName, ServicesConfig::kFileName});
        header.settings.clock = DataManager::Now();
    }
    PreferenceStore::SetCurrent(
        std::make_unique<PreferenceStore>(fs::path(data.path) / PreferenceStore::kFileName));
    // What the run starts from, before anything in it changes the store.
    const std::string startPreferences =
        o.recordFile.empty() ? std::string() : PreferenceStore::Current().Serialize();
    if (data.scratch) Log::Info("data folder (scratch): " + data.path);
    ScratchCleanup cleanup{data.scratch ? data.path : std::string()};
    // The log file a player attaches to a bug report; without it the game still runs. Closed
    // before a scratch folder is removed.
    const fs::path logFile = fs::path(data.path) / kLogFolder / kLogFileName;
    if (Log::OpenFile(logFile.string())) Log::Info("log file: " + logFile.string());
    LogFileClose closeLog;

    const fs::path assets = o.assetsDir.empty() ? DefaultAssetsDir(argv0) : fs::path(o.assetsDir);
    if (!fs::is_directory(assets)) {
        Log::Error("content folder not found: " + assets.string() + " (use --assets DIR)");
        return static_cast<int>(ExitCode::BadContent);
    }

    std::uint64_t seed = o.seed;
    if (!o.seedGiven && !o.headless)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Engine().Seed(seed);

    ServicesOptions servicesOptions;
    servicesOptions.dataDir = data.path;
    servicesOptions.assetsDir = assets;
    servicesOptions.ads = !o.ads.empty() ? o.ads : o.headless ? "null" : "sim";
    // Nobody presses a placeholder ad's buttons in a headless or piloted run.
    servicesOptions.adAutoAnswerSeconds = o.headless || o.autoplay ? 1.0f : 0.0f;
    if (replaying) servicesOptions.adAutoAnswerSeconds = replay.settings.adAutoAnswerSeconds;
    header.settings.ads = servicesOptions.ads;
    header.settings.adAutoAnswerSeconds = servicesOptions.adAutoAnswerSeconds;
    ServicesSetup services(servicesOptions);

    DebugLines::SetEnabled(o.debugDraw);
    DevMode::SetEnabled(o.dev);
    GameManager::SetChapterOverride(o.chapter > 0 ? o.chapter - 1 : -1);

    Engine engine;
    try {
        ContentSummary content = LoadGameContent(assets, engine);
        Log::Info("content: " + std::to_string(content.templateCount) + " templates, " +
                  std::to_string(content.scenes.size()) + " scenes from " + assets.string());
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return static_cast<int>(ExitCode::BadContent);
    } catch (const NotSupportedError& e) {
        Log::Error(std::string("content: ") + e.what());
        return static_cast<int>(ExitCode::BadContent);
    }
    if (const int n = ChapterCount(); o.chapter > n) {
        std::fputs(("vesk: --chapter " + std::to_string(o.chapter) + ": the game has " + std::to_string(n) +
                    (n == 1 ? " chapter" : " chapters") + "\nRun with --help for the options.\n")
                       .c_str(),
                   stderr);
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    const std::string contentHash = replaying || !o.recordFile.empty() ? ContentHash(assets) : std::string();
    if (replaying && contentHash != replay.contentHash) {
        Log::Error("--replay " + given.replayFile +
                   ": the recording was made with other content (content hash " + replay.contentHash + "; " +
                   assets.string() + " hashes to " + contentHash +
                   "); a recording replays only on the content it was made with");
        return static_cast<int>(ExitCode::BadContent);
    }
    RunSceneOptions runOptions;
    runOptions.autoplay = o.autoplay;
    // A replay's recorded input taps for itself.
    runOptions.tapThrough = o.headless && o.screenshotFile.empty() && !replaying;
    ShownScreen shown = ShownScreen::Hud;
    if (ScreenDirector::Parse(o.screen, shown)) runOptions.screen = static_cast<int>(shown);
    runOptions.scriptedBlobSteer =
        replaying ? replay.settings.scriptedBlobSteer : o.headless || o.autoplay || !o.screenshotFile.empty();
    runOptions.blobRender.renderMethod = o.renderMethod;
    runOptions.blobRender.option = o.blobOption == "NoOpt"        ? 0
                                   : o.blobOption == "Tuned"      ? 1
                                   : o.blobOption == "Parametric" ? 2
                                                                  : -1;
    runOptions.blobRender.maxAreaCount = o.blobMaxAreas;
    runOptions.blobRender.resScale = o.blobResScale;
    runOptions.blobRender.lowRes = o.blobLowRes;
    runOptions.blobRender.shadows = o.blobShadows;
    runOptions.blobRender.showEvalCount = o.dev;
    runOptions.blobHero = o.hero == "blob";
    RegisterGameScenes(engine, runOptions);
    if (!RegisterSlicerScene(engine, o)) return static_cast<int>(ExitCode::BadContent);
    PrepareInterface(assets);
    // The render test scene is not part of the game's build order; it is reachable by name.
    std::vector<std::string> scenes = engine.SceneList();
    scenes.push_back(kRenderTestScene);
    engine.SetSceneList(scenes);
    engine.RegisterSceneBuilder(kRenderTestScene, RenderTestScene::Build);
    const std::string sceneName = !o.scene.empty()            ? o.scene
                                  : !o.screen.empty()         ? "Run"
                                  : !o.screenshotFile.empty() ? kRenderTestScene
                                                              : "";
    if (!sceneName.empty() && std::find(scenes.begin(), scenes.end(), sceneName) == scenes.end()) {
        Log::Error("no scene named '" + sceneName + "' (scenes: Run, BlobPlayground, Slicer, RenderTest)");
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    if (sceneName.empty())
        engine.LoadScene(0);
    else
        engine.LoadScene(sceneName);
    DiagnosticsOptions diagnostics;
    diagnostics.Dev = o.dev;
    diagnostics.ShowTargets = o.showTargets;
    diagnostics.FpsReportSeconds = o.fpsReport;
    // A scratch data folder is removed at exit, and the report with it.
    std::error_code cwdError;
    diagnostics.ReportFolder = data.scratch ? fs::current_path(cwdError).string() : data.path;
    if (sceneName == "Slicer") diagnostics.ReportKey = Key::F8;  // R is the slicer's cut
    AddDiagnostics(engine.ActiveScene(), diagnostics);

    if (!o.screenshotFile.empty()) {
        ScreenshotOptions so;
        so.File = o.screenshotFile;
        so.Frames = o.frames > 0 ? o.frames : !o.screen.empty() ? ScreenDirector::kFramesNeeded : 60;
        so.ShaderDir = (assets / "shaders").string();
        so.WhileRendering = [&](GlBackend& gl) -> std::shared_ptr<void> {
            return std::make_shared<InterfaceRuntime>(engine, gl, assets, o.dev);
        };
        const ExitCode shot = RenderScreenshot(engine, so);
        if (shot == ExitCode::Done) Log::Info("screenshot: " + o.screenshotFile);
        return static_cast<int>(shot);
    }

    // Start-ups run as part of loading (headless too, so both play alike): cameras and targets
    // that components make when they start are there to be prepared before the first frame.
    if (!engine.RunLoadStartups()) return static_cast<int>(engine.GetExitCode());
    std::unique_ptr<RunTape> tape;
    if (!o.recordFile.empty()) {
        header.seed = seed;
        header.contentHash = contentHash;
        header.preferences = startPreferences;
        RecordedSettings& rs = header.settings;
        rs.headless = o.headless;
        rs.autoplay = o.autoplay;
        rs.minutes = o.minutes;
        rs.chapter = o.chapter;
        rs.dev = o.dev;
        rs.scene = o.scene;
        rs.scriptedBlobSteer = runOptions.scriptedBlobSteer;
        rs.tapThrough = runOptions.tapThrough;
        rs.renderMethod = o.renderMethod;
        rs.blobOption = o.blobOption;
        rs.blobMaxAreas = o.blobMaxAreas;
        rs.blobResScale = o.blobResScale;
        rs.blobLowRes = o.blobLowRes;
        rs.blobShadows = o.blobShadows;
        rs.mesh = o.mesh;
        rs.runs = o.runs;
        rs.runsGiven = o.runsGiven;
        tape = std::make_unique<RunTape>(std::move(header));
    }
    RunWatch watch(engine, o, seed);
    watch.MenuStep();
    const bool screenshots = o.screenshotEvery > 0 && !o.outDir.empty();
    std::int64_t maxFrames = o.frames;
    if (o.headless && maxFrames == 0 && o.minutes <= 0 && !o.runsGiven) maxFrames = kDefaultHeadlessFrames;

    ExitCode code = ExitCode::Done;
    std::int64_t frames = 0;
    if (replaying) {
        std::string report;
        const int rc = PlayRecording(
            engine, replay,
            [&]() {
                ++frames;
                watch.AfterFrame();
            },
            report);
        // The last line is the verdict; the lines before it are the checkpoints that matched.
        std::istringstream lines(report);
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) all.push_back(line);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (rc != 0 && i + 1 == all.size())
                Log::Error(all[i]);
            else
                Log::Info(all[i]);
        }
        code = rc == 0 ? ExitCode::Done : ExitCode::RuntimeError;
    } else if (o.headless && !screenshots) {
        HeadlessOptions ho;
        ho.maxFrames = maxFrames;
        ho.afterFrame = [&]() {
            ++frames;
            if (tape) tape->AfterFrame(engine);
            return watch.AfterFrame();
        };
        code = HeadlessHost::Run(engine, ho);
    } else {
        WindowOptions wo;
        wo.maxFrames = maxFrames;
        if (o.headless) {
            wo.offscreen = true;
            wo.fixedStep = 1.0 / 30.0;
            wo.width = 270;
            wo.height = 480;
        }
        std::unique_ptr<WindowRenderer> renderer;
        double nextShot = screenshots ? 0.0 : -1.0;
        int shotIndex = 0;
        std::vector<std::uint8_t> pixels;
        // Read before the swap: the offscreen window's buffer still holds the frame.
        wo.afterFrame = [&]() {
            ++frames;
            if (tape) tape->AfterFrame(engine);
            const bool go = watch.AfterFrame();
            if (nextShot >= 0 && renderer && (Time::GameTime() >= nextShot || !go)) {
                int w = 0, h = 0;
                if (renderer->Backend().ReadPixels(nullptr, pixels, w, h)) {
                    char name[32];
                    std::snprintf(name, sizeof name, "shot_%04d.png", shotIndex++);
                    const fs::path file = fs::path(o.outDir) / name;
                    if (WritePng(file.string(), w, h, pixels))
                        Log::Info("screenshot: " + file.string());
                    else
                        Log::Warning("screenshot not written: " + file.string());
                }
                while (nextShot <= Time::GameTime()) nextShot += o.screenshotEvery;
            }
            watch.Mark();
            return go;
        };
        SdlHost host(wo);
        if (!host.Open()) {
            Log::Error("no window could be opened; run with --headless on a machine without a display");
            return static_cast<int>(ExitCode::RuntimeError);
        }
        renderer = WindowRenderer::Install(engine, host, (assets / "shaders").string());
        if (!renderer) return static_cast<int>(ExitCode::RuntimeError);
        {
            InterfaceRuntime ui(engine, renderer->Backend(), assets, o.dev);
            // Programs, driver state and glyphs for the loaded scene, before its first frame.
            ui.Prepare(engine);
            renderer->System().Prewarm(engine);
            watch.Mark();
            code = host.Run(engine);
            watch.SetProgramLinks(renderer->Backend().ProgramLinksInFrames());
        }
        renderer.reset();
    }
    if (engine.Stopped() && engine.GetExitCode() != ExitCode::Done) code = engine.GetExitCode();
    Log::Info("run finished after " + std::to_string(frames) + " frames, " +
              std::to_string(static_cast<long long>(Time::GameTime())) + " s of game time");
    const RunSummary s = watch.Summary();
    // The closing line of the last run, with the coins the record holds after it.
    if (const std::string end = watch.EndMessage(s); !end.empty()) Log::Info(end);

    if (tape) {
        const std::string error = tape->Recording().Write(o.recordFile);
        if (!error.empty()) {
            Log::Error(error);
            if (code == ExitCode::Done) code = ExitCode::RuntimeError;
        } else {
            Log::Info("recording: " + o.recordFile + " (" + std::to_string(tape->Recording().frames.size()) +
                      " frames, content " + contentHash + ")");
        }
        tape.reset();
    }
    if (!o.summaryFile.empty()) {
        std::ofstream out(o.summaryFile, std::ios::binary | std::ios::trunc);
        out << s.ToJson();
        if (!out) {
            Log::Error("cannot write the summary to " + o.summaryFile);
            if (code == ExitCode::Done) code = ExitCode::RuntimeError;
        } else {
            Log::Info("summary: " + o.summaryFile + " (outcome " + RunSummary::OutcomeName(s.outcome) + ")");
        }
    }
    return static_cast<int>(code);
}

}  // namespace vesk
