#include "platform/services/json_lines_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/base/log.h"

namespace vesk {

bool JsonLinesFile::Append(std::string_view objectText) {
    if (_file.empty()) return false;
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::FILE* f = std::fopen(_file.c_str(), "ab");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(objectText.data(), 1, objectText.size(), f) == objectText.size() &&
             std::fputc('\n', f) != EOF;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok && !_reported) {
        Log::Warning("cannot append to " + _file.string() + "; its events are dropped");
        _reported = true;
    }
    if (ok) ++_lines;
    return ok;
}

std::string JsonLinesFile::WallClockText() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

}  // namespace vesk
