#pragma once
// The engine's log: info, warning and error lines to standard error, to a rotating file a player
// can attach to a bug report (once the app opens it in the data folder), and to optional sinks that
// tests and the diagnostics read from.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vesk {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Lines below this level are dropped (default Info; headless runs may raise it).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    using Sink = std::function<void(LogLevel, std::string_view)>;
    /// Adds a sink that sees every line that passes the level filter; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Turns the standard-error output off or on (tests silence expected errors).
    static void SetConsoleEnabled(bool enabled);

    /// The file's size at which it is renamed to <name>.1.<ext> (older ones shift up by one), and
    /// how many such older files are kept: at most 3 files of 5 MiB.
    static constexpr std::size_t kFileMaxBytes = 5u * 1024u * 1024u;
    static constexpr std::size_t kFileBackups = 2;
    /// Appends every line that passes the level filter to `path` from now on (also while the
    /// console is off), flushed line by line so that a crash loses nothing; missing folders are
    /// made. Replaces a file opened before. When the file cannot be opened, the log goes on without
    /// it: a warning, and false.
    static bool OpenFile(const std::string& path, std::size_t maxBytes = kFileMaxBytes,
                         std::size_t backups = kFileBackups);
    static void CloseFile();
    static bool FileOpen();
};

/// Collects log lines while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return _text; }
    int Count(LogLevel level) const { return _counts[static_cast<int>(level)]; }
    bool Contains(std::string_view s) const { return _text.find(s) != std::string::npos; }

private:
    int _id;
    std::string _text;
    int _counts[3] = {0, 0, 0};
};

}  // namespace vesk
