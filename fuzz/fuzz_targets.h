#pragma once
// The fuzzed entry points: each takes one input and feeds it to one reader of outside data (a
// saved file, a content file, the command line) the way the game does, then checks what must hold
// for every input. A broken rule aborts with a message, so libFuzzer and the regression test both
// see it as a failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vesk::fuzz {

using TargetFn = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  ///< also the corpus folder name under tests/fuzz/corpus/
    TargetFn run;
};

int PreferenceFile(const std::uint8_t* data, std::size_t size);
int SaveRecord(const std::uint8_t* data, std::size_t size);
int TemplateFile(const std::uint8_t* data, std::size_t size);
int ChapterFile(const std::uint8_t* data, std::size_t size);
int SceneList(const std::uint8_t* data, std::size_t size);
int LayerFile(const std::uint8_t* data, std::size_t size);
int CommandLine(const std::uint8_t* data, std::size_t size);
int RemoteSettings(const std::uint8_t* data, std::size_t size);
int ServicesSettings(const std::uint8_t* data, std::size_t size);

/// Every target, in the order scripts/fuzz lists them.
inline constexpr Target kTargets[] = {
    {"prefs", PreferenceFile},      {"save_record", SaveRecord},
    {"templates", TemplateFile},    {"chapters", ChapterFile},
    {"scenes", SceneList},          {"layers", LayerFile},
    {"cmdline", CommandLine},       {"remote_settings", RemoteSettings},
    {"services", ServicesSettings},
};

/// Aborts with `what` on standard error when `ok` is false (or calls the failure handler).
void Require(bool ok, std::string_view what);
/// Replaces the abort (the regression test throws instead, to name the input); null restores it.
using FailureHandler = void (*)(std::string_view what);
void SetFailureHandler(FailureHandler handler);

}  // namespace vesk::fuzz
