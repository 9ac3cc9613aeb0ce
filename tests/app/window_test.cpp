// The game in a real window: a virtual X display, the SDL window host with its GL ES context, and
// an autoplay run through it. Skipped where no virtual display server is installed.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

const char* FindXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (::access(p, X_OK) == 0) return p;
    return nullptr;
}

/// A virtual X server on a display number of its own, stopped when the test ends.
class VirtualDisplay {
public:
    bool Start(const char* server) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            _number = 100 + static_cast<int>((::getpid() + attempt * 7) % 400);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(_number);
            if (fs::exists(socket)) continue;
            _pid = ::fork();
            if (_pid == 0) {
                const std::string display = Name();
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                ::execl(server, server, display.c_str(), "-screen", "0", "640x1000x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (fs::exists(socket)) return true;
                int status = 0;
                if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                    _pid = -1;
                    break;  // the server gave up (display taken): try another number
                }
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
    ~VirtualDisplay() { Stop(); }
    // Appended rather than ":" + std::to_string(...): GCC 12 at -O3 reports a false -Wrestrict on that.
    std::string Name() const { return std::string(":").append(std::to_string(_number)); }

private:
    int _number = -1;
    pid_t _pid = -1;
};

/// The binary on the virtual display, through X only (no Wayland, no forced video driver).
ProcessResult RunInWindow(const std::string& display, const std::string& args) {
    return RunVeskIn("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display, args);
}

TEST(WindowTest, AnAutoplayRunPlaysInAWindowAndWritesItsSummary) {
    const char* server = FindXvfb();
    if (!server) GTEST_SKIP() << "no virtual X server (Debian package xvfb)";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start(server)) << "the virtual X server did not start";
    const fs::path dir = fs::temp_directory_path() / ("vesk-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path summary = dir / "summary.json";

    const ProcessResult r =
        RunInWindow(display.Name(), "--autoplay --seed 4 --minutes 0.1 --data-dir '" + dir.string() +
                                        "/data' --summary '" + summary.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window: "), std::string::npos) << "no window was opened:\n" << r.output;
    // The window closes at the end of the run, leaving a line that tells how it went.
    EXPECT_NE(r.output.find("run ended: the time limit was reached after 0:06 of game time; "),
              std::string::npos)
        << r.output;
    const nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_FALSE(s.is_discarded()) << "no summary:\n" << r.output;
    EXPECT_EQ(s.at("outcome"), "time_limit");
    EXPECT_GE(s.at("game_seconds").get<double>(), 5.9);
    // The saved record went to the folder asked for, not to the player's own.
    EXPECT_TRUE(fs::exists(dir / "data")) << r.output;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace vesk::test
