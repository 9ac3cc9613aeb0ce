#pragma once
// Runs the game binary as a child process and collects its exit code and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vesk::test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  ///< standard output and standard error together
};

inline ProcessResult RunVesk(const std::string& args) {
    std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=offscreen '") + VESK_BIN_PATH + "' " + args + " 2>&1";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace vesk::test
