#pragma once
// The engine's log: info, warning and error lines to standard error, plus optional sinks that tests
// and the diagnostics read from.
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
