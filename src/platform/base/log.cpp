/*
 * Passes each line that clears the level filter to stderr, then the file, then the sinks in the
 * order they were added. The level helpers all go through Write, and every setting lives in one
 * shared state object. LogCapture is simply a sink that registers itself on construction and
 * leaves on destruction.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

namespace vesk {
namespace {
struct LogState {
    LogLevel minLevel = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Not in spdlog's registry: the log owns its only logger, so nothing else can reach or drop it.
    std::shared_ptr<spdlog::logger> file;
};
// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState s;
    return s;
}
const char* Tag(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
spdlog::level::level_enum FileLevel(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // A value outside the enumeration is filed as an error, so it is not filtered out by the
    // logger's own level.
    return spdlog::level::err;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (static_cast<int>(level) < static_cast<int>(s.minLevel)) return;
    if (s.console) {
        // The view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "[vesk %s] %.*s\n", Tag(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file) s.file->log(FileLevel(level), spdlog::string_view_t(message.data(), message.size()));
    // A sink must not add or remove sinks from inside its call, because that would change the
    // vector being walked here.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}
void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minLevel = level;
}
LogLevel Log::MinimumLevel() {
    return State().minLevel;
}
int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) {
    auto& v = State().sinks;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here; ids are unique and
            // there is no second match. An unknown id falls through without effect.
            v.erase(it);
            return;
        }
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes, std::size_t backups) {
    LogState& s = State();
    // The previous file is let go before the new one is opened, so a failed open leaves no file at
    // all.
    s.file.reset();
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, backups);
        auto logger = std::make_shared<spdlog::logger>("vesk", std::move(sink));
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Lets every level through, since Write has already applied the minimum level.
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
        // A failed write later (a full disk) is reported on stderr by spdlog's own error handler,
        // at most once a second, and never throws into the frame.
        s.file = std::move(logger);
        return true;
    } catch (const std::exception& e) {
        // The file pointer is still null here, so this warning goes only to the console and the
        // sinks.
        Warning("the log file " + path + " cannot be opened (" + e.what() + "); logging to stderr only");
        return false;
    }
}
void Log::CloseFile() {
    State().file.reset();
}
bool Log::FileOpen() {
    return State().file != nullptr;
}

LogCapture::LogCapture() {
    // The callback holds this object's address, so the destructor has to remove the sink before
    // the object goes away.
    _id = Log::AddSink([this](LogLevel l, std::string_view m) {
        _counts[static_cast<int>(l)]++;
        _text.append(m);
        _text.push_back('\n');
    });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

}  // namespace vesk
