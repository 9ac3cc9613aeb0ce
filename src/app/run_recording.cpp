/*
 * Saves a run as JSON, loads it back with checks, and replays it against the stored state hashes.
 * While recording, RunTape receives a frame's events through the input tap and appends a frame
 * with its times, and AfterFrame then fills in the hash. For playback, Read fills a RunRecording,
 * ApplyTo and RestoreDataFiles supply the options and files to start from, and PlayRecording feeds
 * the frames to the engine. Write and Read must agree on key names, and EventJson and EventFrom on
 * array positions; Read refuses a file whose version is not kVersion.
 */
#include "app/run_recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "game/game_manager.h"
#include "game/run_recorder.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_canvas.h"

namespace vesk {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "vesk run recording";

// One FNV-1a pass: xor the byte in, then multiply, with unsigned overflow wrapping as the hash
// expects. The running value h comes in and goes out, so a caller chains several buffers into one
// hash; with n = 0 it returns h unchanged.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The position in the array is the only label a value has, so the order here must match the
// indexes in EventFrom. Floats are widened to double, which is exact, so narrowing them on reading
// gives the same float back.
json EventJson(const InputEvent& e) {
    return json::array({static_cast<int>(e.type), static_cast<int>(e.key), e.button, e.touchId, e.axis,
                        static_cast<double>(e.value), static_cast<double>(e.position.x),
                        static_cast<double>(e.position.y)});
}

InputEvent EventFrom(const json& a) {
    // A wrong shape throws, and the catch in Read turns it into the error text.
    if (!a.is_array() || a.size() != 8)
        throw std::runtime_error("an input event is not an array of 8 values");
    InputEvent e;
    const int type = a[0].get<int>();
    // The check comes before the cast, so no number outside the enum's range becomes a Type.
    // GamepadConnected acts as the upper bound: a type added after it is refused until this line
    // names the new last one.
    if (type < 0 || type > static_cast<int>(InputEvent::Type::GamepadConnected))
        throw std::runtime_error("unknown input event type " + std::to_string(type));
    e.type = static_cast<InputEvent::Type>(type);
    e.key = static_cast<Key>(a[1].get<int>());
    e.button = a[2].get<int>();
    e.touchId = a[3].get<int>();
    e.axis = a[4].get<int>();
    e.value = static_cast<float>(a[5].get<double>());
    e.position = {static_cast<float>(a[6].get<double>()), static_cast<float>(a[7].get<double>())};
    return e;
}

// Accepts just what HashText produces, 16 lower-case digits: "00000000000000ff" gives 255, while
// "ff" or "00000000000000FF" throws. Checking first also matters because stoull alone would take a
// sign, leading spaces or trailing text.
std::uint64_t HashFrom(const json& j) {
    const std::string s = j.get<std::string>();
    if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw std::runtime_error("a state hash is not 16 hex digits");
    return std::stoull(s, nullptr, 16);
}

}  // namespace

std::string HashText(std::uint64_t hash) {
    // 16 digits and the terminating zero. The zero padding keeps the length fixed, which HashFrom
    // relies on.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ContentHash(const fs::path& assetsDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::vector<std::string> names;
    for (const fs::path& f : files) names.push_back(fs::relative(f, assetsDir, ec).generic_string());
    // Directory iteration has no defined order, so the names are sorted to give the same hash for
    // the same content. They are relative with forward slashes, which keeps the location of the
    // assets folder out of the hash.
    std::sort(names.begin(), names.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& name : names) {
        std::ifstream in(assetsDir / name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        const std::uint64_t size = text.size();
        // The + 1 takes in the name's terminating zero, and the size goes in before the bytes.
        // These mark where one field ends and the next begins, so moving bytes from one file to
        // the next changes the hash input even when the joined text stays the same.
        h = Fnv(h, name.c_str(), name.size() + 1);
        h = Fnv(h, &size, sizeof size);
        h = Fnv(h, text.data(), text.size());
    }
    return HashText(h);
}

std::uint64_t SceneStateHash(Engine& engine) {
    const GameManager* manager = engine.ActiveScene().FindComponent<GameManager>();
    // Recording and replay both hash through here, so a frame without a GameManager gives 0 on
    // both sides and still compares equal.
    return manager ? RunRecorder::StateHash(*manager) : 0;
}

std::string RunRecording::Write(const fs::path& file) const {
    json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["seed"] = seed;
    j["content_hash"] = contentHash;
    const RecordedSettings& s = settings;
    j["settings"] = {{"headless", s.headless},
                     {"autoplay", s.autoplay},
                     {"minutes", s.minutes},
                     {"chapter", s.chapter},
                     {"dev", s.dev},
                     {"scene", s.scene},
                     {"scripted_blob_steer", s.scriptedBlobSteer},
                     {"tap_through", s.tapThrough},
                     {"render_method", s.renderMethod},
                     {"blob_option", s.blobOption},
                     {"blob_max_areas", s.blobMaxAreas},
                     {"blob_res_scale", s.blobResScale},
                     {"blob_low_res", s.blobLowRes},
                     {"blob_shadows", s.blobShadows},
                     {"mesh", s.mesh},
                     {"runs", s.runs},
                     {"runs_given", s.runsGiven},
                     {"ads", s.ads},
                     {"ad_auto_answer_seconds", s.adAutoAnswerSeconds},
                     {"clock", s.clock}};
    json files = json::object();
    // Keyed by name: if dataFiles held the same name twice, the later text would replace the
    // earlier one.
    for (const RecordedFile& f : dataFiles) files[f.name] = f.text;
    j["data_files"] = std::move(files);
    j["preferences"] = preferences;
    json list = json::array();
    for (const RecordedFrame& f : frames) {
        // The JSON library prints doubles with enough digits to read back the same value, so the
        // replay steps by exactly the recorded delta. The hash is stored as text through HashText,
        // the form HashFrom expects.
        json fj = {{"d", f.delta}, {"t", f.realtime}, {"h", HashText(f.stateHash)}};
        // The keys "s" and "e" are left out when there is nothing to say, and Read then keeps the
        // defaults: size 0 for unchanged, and no events.
        if (f.screenWidth > 0) fj["s"] = {f.screenWidth, f.screenHeight};
        if (!f.events.empty()) {
            json ev = json::array();
            for (const InputEvent& e : f.events) ev.push_back(EventJson(e));
            fj["e"] = std::move(ev);
        }
        list.push_back(std::move(fj));
    }
    j["frames"] = std::move(list);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The preferences may hold text that is not UTF-8; it is kept with its bad bytes replaced.
    out << j.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    // Closing flushes the buffer, so a failure that shows up only at the last write, such as a
    // full disk, is seen by the check below.
    out.close();
    if (!out) return "cannot write the recording " + file.string();
    return {};
}

bool RunRecording::Read(const fs::path& file, RunRecording& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the recording " + file.string();
        return false;
    }
    // With exceptions switched off here, malformed text comes back as a discarded value, which the
    // next check reports as not being a recording.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.value("format", "") != kFormat) {
        error = file.string() + " is not a run recording";
        return false;
    }
    // From here on, a missing key, a wrong type or a failed check throws, and the single catch
    // below adds the file name to the reason.
    try {
        if (j.at("version").get<int>() != kVersion) {
            error = file.string() + ": recording version " + std::to_string(j.at("version").get<int>()) +
                    ", this build plays version " + std::to_string(kVersion);
            return false;
        }
        // Filled aside and moved into out only at the end, so a failed read leaves the caller's
        // recording as it was.
        RunRecording r;
        r.seed = j.at("seed").get<std::uint64_t>();
        r.contentHash = j.at("content_hash").get<std::string>();
        const json& s = j.at("settings");
        RecordedSettings& t = r.settings;
        t.headless = s.at("headless").get<bool>();
        t.autoplay = s.at("autoplay").get<bool>();
        t.minutes = s.at("minutes").get<double>();
        t.chapter = s.at("chapter").get<int>();
        t.dev = s.at("dev").get<bool>();
        t.scene = s.at("scene").get<std::string>();
        t.scriptedBlobSteer = s.at("scripted_blob_steer").get<bool>();
        t.tapThrough = s.at("tap_through").get<bool>();
        t.renderMethod = s.at("render_method").get<int>();
        t.blobOption = s.at("blob_option").get<std::string>();
        t.blobMaxAreas = s.at("blob_max_areas").get<int>();
        t.blobResScale = s.at("blob_res_scale").get<int>();
        t.blobLowRes = s.at("blob_low_res").get<bool>();
        t.blobShadows = s.at("blob_shadows").get<bool>();
        t.mesh = s.at("mesh").get<std::string>();
        t.runs = s.at("runs").get<int>();
        if (t.runs < 1) throw std::runtime_error("runs is below 1");
        t.runsGiven = s.at("runs_given").get<bool>();
        t.ads = s.at("ads").get<std::string>();
        t.adAutoAnswerSeconds = s.at("ad_auto_answer_seconds").get<float>();
        t.clock = s.at("clock").get<std::string>();
        for (auto it = j.at("data_files").begin(); it != j.at("data_files").end(); ++it) {
            // Only plain names: a recording never writes outside the replay's own folder.
            const std::string& name = it.key();
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                throw std::runtime_error("a data file is not a plain file name");
            r.dataFiles.push_back(RecordedFile{name, it.value().get<std::string>()});
        }
        r.preferences = j.at("preferences").get<std::string>();
        for (const json& fj : j.at("frames")) {
            RecordedFrame f;
            f.delta = fj.at("d").get<double>();
            f.realtime = fj.at("t").get<double>();
            // Zero is allowed as a step, a negative one is not. The real-time clock only has to be
            // finite; it is not checked for running forwards.
            if (!std::isfinite(f.delta) || f.delta < 0 || !std::isfinite(f.realtime))
                throw std::runtime_error("a frame's time is not a finite step");
            f.stateHash = HashFrom(fj.at("h"));
            if (auto it = fj.find("s"); it != fj.end()) {
                f.screenWidth = it->at(0).get<int>();
                f.screenHeight = it->at(1).get<int>();
                // A stored size must be positive because 0 in RecordedFrame means unchanged, and
                // PlayRecording would skip it.
                if (f.screenWidth <= 0 || f.screenHeight <= 0)
                    throw std::runtime_error("a screen size is not positive");
            }
            if (auto it = fj.find("e"); it != fj.end())
                for (const json& e : *it) f.events.push_back(EventFrom(e));
            r.frames.push_back(std::move(f));
        }
        out = std::move(r);
        return true;
    } catch (const std::exception& e) {
        error = file.string() + ": not a valid recording (" + e.what() + ")";
        return false;
    }
}

// Overwrites the run-shaping options and clears the output ones. scriptedBlobSteer, tapThrough,
// adAutoAnswerSeconds and clock are not passed on here, so a caller that needs them takes them
// from settings.
void RunRecording::ApplyTo(AppOptions& o) const {
    const RecordedSettings& s = settings;
    // Set regardless of s.headless, which only tells how the original was played.
    o.headless = true;
    o.seed = seed;
    o.seedGiven = true;
    // As many frames as were recorded, since there is no input or hash beyond the last one.
    o.frames = static_cast<std::int64_t>(frames.size());
    o.autoplay = s.autoplay;
    o.minutes = s.minutes;
    o.chapter = s.chapter;
    o.chapterText.clear();  // the recorded chapter, not one typed now
    o.dev = s.dev;
    o.scene = s.scene;
    o.renderMethod = s.renderMethod;
    o.blobOption = s.blobOption;
    o.blobMaxAreas = s.blobMaxAreas;
    o.blobResScale = s.blobResScale;
    o.blobLowRes = s.blobLowRes;
    o.blobShadows = s.blobShadows;
    o.mesh = s.mesh;
    o.runs = s.runs;
    o.runsGiven = s.runsGiven;
    o.ads = s.ads;
    // The replay starts from the recorded preferences in a scratch folder, and draws nothing.
    o.dataDir.clear();
    o.screenshotFile.clear();
    o.screenshotEvery = 0;
    o.outDir.clear();
    o.fpsReport = 0;
    o.recordFile.clear();
}

void RunRecording::KeepDataFiles(const fs::path& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::ifstream in(dir / name, std::ios::binary);
        // A file that cannot be opened is skipped without an error, so the recording, and later
        // the replay's folder, simply lack it.
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        dataFiles.push_back(RecordedFile{name, text.str()});
    }
}

std::string RunRecording::RestoreDataFiles(const fs::path& dir, const std::string& preferencesFile) const {
    std::vector<RecordedFile> all = dataFiles;
    // Empty preferences write no file at all. Being last in the list, the preferences win over a
    // data file of the same name.
    if (!preferences.empty()) all.push_back(RecordedFile{preferencesFile, preferences});
    for (const RecordedFile& f : all) {
        std::ofstream out(dir / f.name, std::ios::binary | std::ios::trunc);
        out << f.text;
        out.close();
        // Stops at the first failure; files written before it stay in dir. The stream does not
        // create folders, so dir must already exist.
        if (!out) return "cannot write " + (dir / f.name).string();
    }
    return {};
}

RunTape::RunTape(RunRecording header) : _rec(std::move(header)) {
    // Hands out a plain pointer to this object, which the destructor takes back; the tape must
    // stay at its address while it records.
    Input::Current().SetTap(this);
}

RunTape::~RunTape() {
    Input::Current().SetTap(nullptr);
}

void RunTape::OnFrameEvents(const std::vector<InputEvent>& events) {
    // The input step follows the frame's clock update, so the step and clock are this frame's.
    RecordedFrame f;
    f.delta = Time::UnscaledDeltaExact();
    f.realtime = Time::RealtimeSinceStartup();
    // The last size starts as 0 x 0, so the first frame stores the real one. After 1280 x 720,
    // 1280 x 720, 1920 x 1080, the first and third frames carry a size and the second carries 0.
    if (Screen::Width() != _lastWidth || Screen::Height() != _lastHeight) {
        f.screenWidth = _lastWidth = Screen::Width();
        f.screenHeight = _lastHeight = Screen::Height();
    }
    f.events = events;
    // The hash is still 0 at this point; AfterFrame fills it in once the frame has run.
    _rec.frames.push_back(std::move(f));
}

void RunTape::AfterFrame(Engine& engine) {
    // Writes to the newest frame, so it must follow that frame's OnFrameEvents. Before any frame
    // there is nothing to fill in.
    if (!_rec.frames.empty()) _rec.frames.back().stateHash = SceneStateHash(engine);
}

int PlayRecording(Engine& engine, const RunRecording& rec, const std::function<void()>& afterFrame,
                  std::string& report) {
    double now = 0;
    // The clock reads the local now by reference. ClockReset removes it on every way out, returns
    // and exceptions alike, so the engine is never left with a clock that refers to a dead
    // variable.
    engine.SetRealtimeClock([&now] { return now; });
    struct ClockReset {
        Engine& e;
        ~ClockReset() { e.SetRealtimeClock(nullptr); }
    } reset{engine};
    int checkpoint = 0;
    for (std::size_t i = 0; i < rec.frames.size(); ++i) {
        const RecordedFrame& f = rec.frames[i];
        if (f.screenWidth > 0) {
            Screen::SetSize(f.screenWidth, f.screenHeight);
            UiScreen::SetSize({static_cast<float>(f.screenWidth), static_cast<float>(f.screenHeight)});
        }
        // Size, events and clock are all set before Frame, so that the frame sees what the
        // recorded one saw.
        for (const InputEvent& e : f.events) Input::Current().Push(e);
        now = f.realtime;
        if (!engine.Frame(f.delta)) {
            report += "replay: the run stopped at frame " + std::to_string(i + 1) + " of " +
                      std::to_string(rec.frames.size()) + ": " + engine.FailureMessage() + "\n";
            return 3;
        }
        // Hashed before the after-frame step, as the recording was: that step may start the next run.
        const std::uint64_t h = SceneStateHash(engine);
        char when[64];
        std::snprintf(when, sizeof when, "%.2f", Time::GameTime());
        if (h != f.stateHash) {
            report += "replay: the run differs from the recording from frame " + std::to_string(i + 1) +
                      " (game time " + when + " s): state hash " + HashText(h) + ", recorded " +
                      HashText(f.stateHash) + "\n";
            return 3;
        }
        // One line for each 10 s of game time reached: 9.99 gives 0 and prints nothing, 10.02
        // gives 1 and prints. A jump from 12 to 35 prints once, and if game time falls back,
        // nothing prints until it passes the highest checkpoint.
        if (const int c = static_cast<int>(Time::GameTime() / 10.0); c > checkpoint) {
            checkpoint = c;
            report += "replay: frame " + std::to_string(i + 1) + ", game time " + when + " s: state hash " +
                      HashText(h) + " matches\n";
        }
        // An empty std::function throws when called, so a caller may pass none.
        if (afterFrame) afterFrame();
    }
    // Reached only when no frame differed. A recording without frames also ends here, reporting
    // the hash as 0 and returning 0.
    report += "replay: all " + std::to_string(rec.frames.size()) +
              " frames match the recording; final state hash " +
              (rec.frames.empty() ? HashText(0) : HashText(rec.frames.back().stateHash)) + "\n";
    return 0;
}

}  // namespace vesk
