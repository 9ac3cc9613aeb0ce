#pragma once
// An append-only file of JSON lines (one object per line) in the data folder, for the service
// sinks: analytics, the ad network's record, notifications. Each line is appended and flushed on
// its own, so a process that dies keeps every line it wrote; a folder or file that cannot be
// written is reported once in the log and the lines are dropped, never the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

class JsonLinesFile {
public:
    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {}
    // The file stays open from the first line on, so a line costs one write and one flush and
    // allocates nothing (sinks write during play).
    JsonLinesFile(JsonLinesFile&& other) noexcept;
    JsonLinesFile& operator=(JsonLinesFile&& other) noexcept;
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;
    ~JsonLinesFile();

    /// Appends `objectText` (one JSON object without a line break) and a newline. False when it
    /// could not be written (logged the first time).
    bool Append(std::string_view objectText);
    const std::filesystem::path& File() const { return _file; }
    int LinesWritten() const { return _lines; }

    /// The wall clock as UTC ISO 8601 with milliseconds ("2026-12-25T18:04:05.123Z"), for "time".
    static std::string WallClockText();
    /// The same text into `out` (at least kWallClockSize bytes), without allocating.
    static constexpr std::size_t kWallClockSize = 32;
    static void WallClockText(char* out);

private:
    std::filesystem::path _file;
    std::FILE* _handle = nullptr;
    bool _reported = false;
    int _lines = 0;
};

}  // namespace vesk
