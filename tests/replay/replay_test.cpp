// --record and --replay: a recorded run plays back to the same state hash frame by frame, in a
// window with real key presses too; a recording that no longer matches names the first frame
// where the run parts from it, and one made with other content is refused.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vesk-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static void Save(const nlohmann::json& j, const std::string& file) { std::ofstream(file) << j.dump(); }
    /// Replays `file`; the summary it writes goes to replayed.json.
    ProcessResult Replay(const std::string& file) const {
        return RunVesk("--replay '" + file + "' --summary '" + Path("replayed.json") + "'");
    }
    fs::path dir;
};

TEST_F(ReplayTest, AHeadlessRunReplaysAndEveryChangeIsCaught) {
    // Two runs in one process (the second starts where the first ends, a frame the replay must
    // hash at the same point), over a data folder with remote settings that change the hero.
    const std::string rec = Path("run.json");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "remote_settings.json") << R"({"hp_scale": 300, "damage_scale": 40})";
    const ProcessResult made =
        RunVesk("--headless --autoplay --runs 2 --seed 9 --minutes 0.2 --data-dir '" + Path("data") +
                "' --record '" + rec + "' --summary '" + Path("recorded.json") + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const nlohmann::json recording = ReadJsonFile(rec);
    ASSERT_FALSE(recording.is_discarded()) << made.output;
    // 2 x 12 s of game time, plus the frozen frames at each run's start (the first touch, the
    // starting choice and the touch that starts time).
    ASSERT_GE(recording.at("frames").size(), 720u);
    ASSERT_LE(recording.at("frames").size(), 840u);
    EXPECT_EQ(recording.at("seed"), 9);
    EXPECT_EQ(recording.at("data_files").size(), 1u);

    const ProcessResult same = Replay(rec);
    ASSERT_EQ(same.exitCode, 0) << same.output;
    EXPECT_NE(same.output.find("all " + std::to_string(recording.at("frames").size()) + " frames match"),
              std::string::npos)
        << same.output;
    EXPECT_NE(same.output.find("game time 20.00 s: state hash"), std::string::npos)
        << "a checkpoint every 10 s of game time:\n"
        << same.output;
    EXPECT_EQ(ReadJsonFile(Path("replayed.json")).at("state_hash"),
              ReadJsonFile(Path("recorded.json")).at("state_hash"));

    struct Case {
        const char* what;
        void (*change)(nlohmann::json&);
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"a key held from frame 301",
         [](nlohmann::json& j) {
             j["frames"][300]["e"] = {{0, 4, 0, 0, 0, 0.0, 0.0, 0.0}};
         },
         3, "differs from the recording from frame 30"},
        {"one frame's hash", [](nlohmann::json& j) { j["frames"][700]["h"] = "0123456789abcdef"; }, 3,
         "differs from the recording from frame 701 "},
        {"another seed", [](nlohmann::json& j) { j["seed"] = 10; }, 3,
         "differs from the recording from frame "},
        {"other content", [](nlohmann::json& j) { j["content_hash"] = "0000000000000000"; }, 2,
         "the recording was made with other content"},
        {"a broken frame", [](nlohmann::json& j) { j["frames"][5]["h"] = 12; }, 2, "not a valid recording"},
    };
    for (const Case& c : cases) {
        nlohmann::json changed = recording;
        c.change(changed);
        const std::string file = Path("changed.json");
        Save(changed, file);
        const ProcessResult r = Replay(file);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ":\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ":\n" << r.output;
    }
}

std::string FindProgram(const char* name) {
    for (const char* dirName : {"/usr/bin/", "/usr/local/bin/"}) {
        const std::string path = std::string(dirName) + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

/// Xvfb on the first free display from :81 to :89, stopped at the end.
class Display81 {
public:
    bool Start(const char* server) {
        for (int n = 81; n <= 89; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            _pid = ::fork();
            if (_pid == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                const std::string name = ":" + std::to_string(n);
                ::execl(server, server, name.c_str(), "-screen", "0", "640x1000x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                    _name = ":" + std::to_string(n);
                    return true;
                }
                if (::waitpid(_pid, nullptr, WNOHANG) == _pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
        return false;
    }
    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
    }
    ~Display81() { Stop(); }
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

// A window run, piloted and also steered by real key presses through the X server, replays
// headless to the same state hash; without its key events the replay parts from it.
TEST_F(ReplayTest, AWindowRunWithKeyPressesReplaysHeadless) {
    const std::string server = FindProgram("Xvfb");
    const std::string xdotool = FindProgram("xdotool");
    if (server.empty() || xdotool.empty())
        GTEST_SKIP() << "needs Xvfb and xdotool (Debian packages xvfb, xdotool)";
    Display81 display;
    ASSERT_TRUE(display.Start(server.c_str())) << "no free display from :81 to :89";
    const std::string rec = Path("window.json");
    const std::string env = "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.Name();

    // The run plays in the background while the script presses keys in its window.
    ProcessResult made;
    std::thread game([&] {
        made = RunVeskIn(env, "--seed 5 --frames 480 --record '" + rec + "' --summary '" +
                                  Path("recorded.json") + "' --data-dir '" + Path("data") + "'");
    });
    const std::string x = std::string("env DISPLAY=") + display.Name() + " " + xdotool + " ";
    // The run starts frozen: the first touch, the first offer, the touch that starts time (window
    // pixels of the 540x960 layout), then the keys steer.
    const std::string script = x + "search --sync --name Vesk >/dev/null && sleep 1 && " + x +
                               "search --name Vesk mousemove --window %1 270 600 click 1 sleep 0.4 "
                               "mousemove --window %1 270 370 click 1 sleep 0.4 "
                               "mousemove --window %1 270 600 click 1 sleep 0.3 && " + x +
                               "keydown d && sleep 0.6 && " + x + "keyup d && " + x +
                               "keydown w && sleep 0.4 && " + x + "keyup w";
    const int scripted = std::system(script.c_str());
    game.join();
    ASSERT_EQ(scripted, 0) << "the key script failed";
    ASSERT_EQ(made.exitCode, 0) << made.output;
    nlohmann::json recording = ReadJsonFile(rec);
    ASSERT_FALSE(recording.is_discarded()) << made.output;
    EXPECT_FALSE(recording.at("settings").at("headless").get<bool>());
    int keyEvents = 0;
    for (const auto& f : recording.at("frames"))
        if (f.contains("e"))
            for (const auto& e : f.at("e")) keyEvents += e.at(0).get<int>() <= 1 ? 1 : 0;
    ASSERT_GE(keyEvents, 4) << "the key presses did not reach the game:\n" << made.output;

    const ProcessResult same = Replay(rec);
    ASSERT_EQ(same.exitCode, 0) << same.output;
    EXPECT_EQ(ReadJsonFile(Path("replayed.json")).at("state_hash"),
              ReadJsonFile(Path("recorded.json")).at("state_hash"));

    for (auto& f : recording["frames"]) f.erase("e");
    Save(recording, Path("no_keys.json"));
    const ProcessResult without = Replay(Path("no_keys.json"));
    EXPECT_EQ(without.exitCode, 3) << without.output;
    EXPECT_NE(without.output.find("differs from the recording from frame"), std::string::npos)
        << without.output;
}

}  // namespace
}  // namespace vesk::test
