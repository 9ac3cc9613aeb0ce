#pragma once
// Runs the game binary as a child process and collects its exit code and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace vesk::test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  ///< standard output and standard error together
};

/// Runs the binary with `args` under `env <environment>` (variables to unset with -u, or to set).
inline ProcessResult RunVeskIn(const std::string& environment, const std::string& args) {
    const std::string cmd = "env " + environment + " '" + VESK_BIN_PATH + "' " + args + " 2>&1";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// Runs the binary without a display: any window it opens goes to SDL's offscreen driver.
inline ProcessResult RunVesk(const std::string& args) {
    return RunVeskIn("-u DISPLAY SDL_VIDEODRIVER=offscreen", args);
}

/// The JSON document in `path` (a run summary); discarded when the file is missing or not JSON.
inline nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace vesk::test
