#pragma once
// An append-only file of JSON lines (one object per line) in the data folder, for the service
// sinks: analytics, the ad network's record, notifications. Each line is appended and flushed on
// its own, so a process that dies keeps every line it wrote; a folder or file that cannot be
// written is reported once in the log and the lines are dropped, never the game.
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

class JsonLinesFile {
public:
    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {}

    /// Appends `objectText` (one JSON object without a line break) and a newline. False when it
    /// could not be written (logged the first time).
    bool Append(std::string_view objectText);
    const std::filesystem::path& File() const { return _file; }
    int LinesWritten() const { return _lines; }

    /// The wall clock as UTC ISO 8601 with milliseconds ("2026-12-25T18:04:05.123Z"), for "time".
    static std::string WallClockText();

private:
    std::filesystem::path _file;
    bool _reported = false;
    int _lines = 0;
};

}  // namespace vesk
