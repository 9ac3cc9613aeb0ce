#pragma once
// The data folder, where saves and other files the game writes live.
#include <functional>
#include <optional>
#include <string>

namespace vesk {

struct DataDirResult {
    std::string path;      ///< the folder, existing and writable; empty on error
    std::string error;     ///< why no folder could be used (the app exits with code 2)
    bool scratch = false;  ///< a fresh temporary folder made for this run
    explicit operator bool() const { return error.empty(); }
};

/// Looks up an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

/// The folder to use: `dir` when given; otherwise a fresh scratch folder (mkdtemp under the system
/// temp folder) when `scratch` (headless runs, autoplay, tests), else $XDG_DATA_HOME/vesk or, when
/// that is unset, empty or relative, $HOME/.local/share/vesk. The folder is created when missing.
DataDirResult ResolveDataDir(const std::optional<std::string>& dir, bool scratch, const EnvLookup& env = {});

/// `dir` made when missing and tried with a file written and removed; `what` names it in errors
/// ("the data folder", "the screenshot folder").
DataDirResult PrepareWritableFolder(const std::string& dir, const std::string& what);

/// Makes a fresh, empty folder under the system temp folder ("vesk-XXXXXX").
DataDirResult MakeScratchDir();

}  // namespace vesk
