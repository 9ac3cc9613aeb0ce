// The whole start of a run in a real window, played with real input events: a virtual X server,
// the game on it, and xdotool moving and clicking the X pointer and pressing keys. The game's log
// tells which screen is up. Skipped where Xvfb or xdotool is not installed.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool Executable(const char* p) {
    return ::access(p, X_OK) == 0;
}

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Executable("/usr/bin/Xvfb")) GTEST_SKIP() << "no virtual X server (Debian package xvfb)";
        if (!Executable("/usr/bin/xdotool")) GTEST_SKIP() << "no xdotool (Debian package xdotool)";
        dir = fs::temp_directory_path() / ("vesk-window-input-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        log = dir / "out.log";
        for (int attempt = 0; attempt < 20 && display < 0; ++attempt) {
            const int n = 500 + static_cast<int>((::getpid() + attempt * 11) % 400);
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            xvfb = ::fork();
            if (xvfb == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                const std::string name = std::string(":").append(std::to_string(n));
                ::execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1100x24", "-nolisten",
                        "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100 && display < 0; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) display = n;
                std::this_thread::sleep_for(50ms);
            }
            if (display < 0) Kill(xvfb);
        }
        ASSERT_GE(display, 0) << "the virtual X server did not start";
    }
    void TearDown() override {
        Kill(game);
        Kill(xvfb);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static void Kill(pid_t& pid) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    std::string Display() const { return std::string(":").append(std::to_string(display)); }

    void StartGame(const std::string& args) {
        game = ::fork();
        if (game == 0) {
            ::setenv("DISPLAY", Display().c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            std::freopen(log.c_str(), "w", stdout);
            ::dup2(::fileno(stdout), 2);
            const std::string cmd = std::string("exec '") + VESK_BIN_PATH + "' " + args;
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    std::string Output() const {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// Waits until the game's output holds `line` (after `from`); false after the timeout.
    bool WaitFor(const std::string& line, std::size_t& from, std::chrono::seconds timeout = 30s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            const std::string out = Output();
            const std::size_t at = out.find(line, from);
            if (at != std::string::npos) {
                from = at + line.size();
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    /// xdotool on the game's window (found by its title once it is mapped).
    int Xdo(const std::string& commands) {
        const std::string cmd = "DISPLAY=" + Display() +
                                " xdotool search --sync --onlyvisible --name '^Vesk$' " + commands +
                                " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    }
    /// A click at window pixel (x, y) counted from the top-left, as X counts.
    int Click(int x, int y) {
        return Xdo("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y) +
                   " sleep 0.1 mousedown 1 sleep 0.15 mouseup 1");
    }

    fs::path dir, log;
    int display = -1;
    pid_t xvfb = -1;
    pid_t game = -1;
};

// The window is 540×960 and the interface's canvas maps 1080×1920 onto it at half size: the
// first offer button's centre is 220 canvas units above the middle, at (270, 370) from the top.
TEST_F(WindowInputTest, TapsPickDragAndReachALevelUpScreen) {
    StartGame("--dev --seed 3 --data-dir '" + (dir / "data").string() + "'");
    std::size_t at = 0;
    ASSERT_TRUE(WaitFor("window: ", at)) << Output();
    std::this_thread::sleep_for(500ms);

    // The first touch on the empty ground opens the starting choice.
    ASSERT_EQ(Click(270, 600), 0);
    ASSERT_TRUE(WaitFor("screen: starting skill choice", at)) << Output();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(Click(270, 370), 0);
    ASSERT_TRUE(WaitFor("screen: offer taken: ", at)) << Output();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(Click(270, 600), 0);
    ASSERT_TRUE(WaitFor("screen: the run goes on", at)) << Output();

    // A drag steers: press on the ground, pull to the right and round, let go.
    ASSERT_EQ(
        Xdo("mousemove --window %1 270 600 mousedown 1 sleep 0.1 mousemove --window %1 330 600 sleep 0.3 "
            "mousemove --window %1 400 600 sleep 1 mousemove --window %1 330 520 sleep 1 mouseup 1"),
        0);
    // The development key for a level-up (--dev), through the keyboard.
    ASSERT_EQ(Xdo("key --window %1 l"), 0);
    ASSERT_TRUE(WaitFor("screen: level-up offers for level 2", at)) << Output();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(Click(270, 370), 0);
    ASSERT_TRUE(WaitFor("screen: offer taken: ", at)) << Output();
    // Escape pauses.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(Click(270, 600), 0);
    ASSERT_TRUE(WaitFor("screen: the run goes on", at)) << Output();
    ASSERT_EQ(Xdo("key --window %1 Escape"), 0);
    EXPECT_TRUE(WaitFor("screen: pause", at)) << Output();
}

}  // namespace
}  // namespace vesk::test
