#include "platform/storage/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace vesk {
namespace fs = std::filesystem;

namespace {

DataDirResult Fail(std::string message) {
    DataDirResult r;
    r.error = std::move(message);
    return r;
}

DataDirResult Prepare(const fs::path& dir, const std::string& what = "the data folder") {
    std::error_code ec;
    fs::file_status st = fs::status(dir, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st)) return Fail(what + " " + dir.string() + " exists but is not a folder");
    } else {
        fs::create_directories(dir, ec);
        if (ec) return Fail("cannot create " + what + " " + dir.string() + ": " + ec.message());
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return Fail(what + " " + dir.string() + " is not writable: " + std::strerror(errno));
    // Permission bits do not tell everything (a read-only mount, a full disk, a process that
    // ignores them): saves go through a new file in the folder, so make one.
    const fs::path probe = dir / (".vesk-write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail("nothing can be saved in " + what + " " + dir.string() + ": " + std::strerror(errno));
    const bool written = ::write(fd, "x", 1) == 1;
    const int writeErr = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
        return Fail("nothing can be saved in " + what + " " + dir.string() + ": " + std::strerror(writeErr));
    DataDirResult r;
    r.path = dir.string();
    return r;
}

}  // namespace

DataDirResult PrepareWritableFolder(const std::string& dir, const std::string& what) {
    return Prepare(fs::path(dir), what);
}

DataDirResult MakeScratchDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "vesk-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        return Fail("cannot create a scratch data folder under " + base.string() + ": " +
                    std::strerror(errno));
    DataDirResult r;
    r.path = buf.data();
    r.scratch = true;
    return r;
}

DataDirResult ResolveDataDir(const std::optional<std::string>& dir, bool scratch, const EnvLookup& env) {
    if (dir && !dir->empty()) return Prepare(fs::path(*dir));
    if (scratch) return MakeScratchDir();

    auto get = [&env](const char* name) -> const char* { return env ? env(name) : std::getenv(name); };
    // Relative values are ignored, as the XDG base-directory rules ask.
    const char* xdg = get("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return Prepare(fs::path(xdg) / "vesk");
    const char* home = get("HOME");
    if (home && *home) return Prepare(fs::path(home) / ".local" / "share" / "vesk");
    return Fail("no data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)");
}

}  // namespace vesk
