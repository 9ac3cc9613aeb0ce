/*
 * Turns raw fuzz input into text or files and reports broken rules. A scratch folder that cannot
 * be made and a file that cannot be written go through Require too, so they end like a failed
 * check. The handler, scratch folder and log switch are process-wide, so files written there last
 * only until the next EmptyScratchDir call.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fuzz_targets.h"
#include "platform/base/log.h"
#include "platform/storage/data_dir.h"

namespace vesk::fuzz {
namespace fs = std::filesystem;

namespace {
FailureHandler g_failureHandler = nullptr;
}

void SetFailureHandler(FailureHandler handler) {
    g_failureHandler = handler;
}

void Require(bool ok, std::string_view what) {
    if (ok) return;
    // A handler that returns still reaches the abort below; only throwing gets past it.
    if (g_failureHandler) g_failureHandler(what);
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

const fs::path& EmptyScratchDir() {
    static const fs::path dir = [] {
        DataDirResult r = MakeScratchDir();
        Require(static_cast<bool>(r), r.error);
        // Removed at exit so that long runs leave nothing behind in the temp folder.
        static const std::string keep = r.path;
        // atexit takes a plain function pointer, so the lambda cannot capture; the static path,
        // built before this registration, outlives the handler.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(keep, ec);
        });
        return fs::path(r.path);
    }();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        fs::remove_all(it->path(), ec);
    return dir;
}

void QuietLog() {
    static const bool done = [] {
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    // Empty input may come with a null pointer, which is not passed on.
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// Splits at the first NUL only: "ab\0c\0d" gives "ab" and "c\0d".
void SplitAtNul(std::string_view text, std::string_view& first, std::string_view& second, bool& hadNul) {
    const std::size_t nul = text.find('\0');
    hadNul = nul != std::string_view::npos;
    first = text.substr(0, hadNul ? nul : text.size());
    second = hadNul ? text.substr(nul + 1) : std::string_view();
}

void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "cannot write " + p.string());
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path SourceAssetsDir() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("VESK_FUZZ_ASSETS"); env && *env) return fs::path(env);
    return fs::path(VESK_FUZZ_SOURCE_DIR) / "assets";
}

}  // namespace vesk::fuzz
