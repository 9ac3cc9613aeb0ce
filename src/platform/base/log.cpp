#include "platform/base/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace vesk {
namespace {
struct LogState {
    LogLevel minLevel = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Tag(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (static_cast<int>(level) < static_cast<int>(s.minLevel)) return;
    if (s.console) {
        std::fprintf(stderr, "[vesk %s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, sink] : s.sinks) sink(level, message);
}
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::SetMinimumLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinimumLevel() { return State().minLevel; }
int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) {
    auto& v = State().sinks;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            v.erase(it);
            return;
        }
}
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

LogCapture::LogCapture() {
    _id = Log::AddSink([this](LogLevel l, std::string_view m) {
        _counts[static_cast<int>(l)]++;
        _text.append(m);
        _text.push_back('\n');
    });
}
LogCapture::~LogCapture() { Log::RemoveSink(_id); }

}  // namespace vesk
