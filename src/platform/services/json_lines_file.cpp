/*
 * Appends text lines to a file that is opened by the first Append() and then kept open. The object
 * owns the handle, and moving it hands the handle over. A failed write closes the handle, so the
 * next call tries to open the file afresh.
 */
#include "platform/services/json_lines_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/base/log.h"

namespace vesk {

JsonLinesFile::JsonLinesFile(JsonLinesFile&& other) noexcept
    : _file(std::move(other._file)), _handle(other._handle), _reported(other._reported), _lines(other._lines) {
    // Cleared so that the source's destructor does not close the file this object now owns.
    other._handle = nullptr;
}

JsonLinesFile& JsonLinesFile::operator=(JsonLinesFile&& other) noexcept {
    if (this != &other) {
        if (_handle) std::fclose(_handle);
        _file = std::move(other._file);
        _handle = other._handle;
        _reported = other._reported;
        _lines = other._lines;
        other._handle = nullptr;
    }
    return *this;
}

JsonLinesFile::~JsonLinesFile() {
    if (_handle) std::fclose(_handle);
}

bool JsonLinesFile::Append(std::string_view objectText) {
    // An object without a path drops its lines silently, with no warning.
    if (_file.empty()) return false;
    if (!_handle) {
        std::error_code ec;
        // The error code only keeps this from throwing; if the folder is missing, fopen fails and
        // that is what gets reported.
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
        _handle = std::fopen(_file.c_str(), "ab");
    }
    bool ok = _handle != nullptr;
    if (_handle) {
        ok = std::fwrite(objectText.data(), 1, objectText.size(), _handle) == objectText.size() &&
             std::fputc('\n', _handle) != EOF;
        // fflush stands first so it runs even after a failed write. Buffered data may only meet a
        // full disk here, so its result counts too.
        ok = std::fflush(_handle) == 0 && ok;
        if (!ok) {
            // Open again on the next line: the folder may come back (a full disk, a removed folder).
            std::fclose(_handle);
            _handle = nullptr;
        }
    }
    // `_reported` is not reset by a later success, so a file that fails, recovers and fails again
    // warns once.
    if (!ok && !_reported) {
        Log::Warning("cannot append to " + _file.string() + "; its events are dropped");
        _reported = true;
    }
    if (ok) ++_lines;
    return ok;
}

std::string JsonLinesFile::WallClockText() {
    char buf[kWallClockSize];
    WallClockText(buf);
    return buf;
}

void JsonLinesFile::WallClockText(char* out) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The remainders hold the fields to their widths: the text takes 24 characters plus the
    // terminator, within kWallClockSize.
    std::snprintf(out, kWallClockSize, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", (utc.tm_year + 1900) % 10000,
                  (utc.tm_mon + 1) % 100, utc.tm_mday % 100, utc.tm_hour % 100, utc.tm_min % 100,
                  utc.tm_sec % 100, static_cast<int>(ms % 1000));
}

}  // namespace vesk
