#include "platform/storage/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what, const fs::path& p, int err) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncDirectory(const fs::path& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        error = ErrnoText("cannot open folder", dir, errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // Some file systems cannot flush a folder; the rename itself has still happened.
    if (!ok && errno != EINVAL && errno != ENOTSUP) error = ErrnoText("cannot flush folder", dir, errno);
    ::close(fd);
    return ok || error.empty();
}

}  // namespace

fs::path BackupPathOf(const fs::path& file) {
    return fs::path(file.string() + ".bak");
}
fs::path TempPathOf(const fs::path& file) {
    return fs::path(file.string() + ".tmp");
}

AtomicFilePaths::AtomicFilePaths(const fs::path& file)
    : File(file), Temp(TempPathOf(file)), Backup(BackupPathOf(file)), Folder(file.parent_path()) {
    if (Folder.empty()) Folder = ".";
}

std::string WriteFileAtomically(const fs::path& file, std::string_view contents, bool keepBackup,
                                const SaveStepHook& hook) {
    return WriteFileAtomically(AtomicFilePaths(file), contents, keepBackup, hook);
}

std::string WriteFileAtomically(const AtomicFilePaths& paths, std::string_view contents, bool keepBackup,
                                const SaveStepHook& hook) {
    const fs::path& file = paths.File;
    const fs::path& temp = paths.Temp;
    const fs::path& backup = paths.Backup;
    const fs::path& dir = paths.Folder;
    auto step = [&hook](SaveStep s) {
        if (hook) hook(s);
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("cannot create", temp, errno);
    if (!WriteAll(fd, contents)) {
        std::string e = ErrnoText("cannot write", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    step(SaveStep::TempWritten);
    if (::fsync(fd) != 0) {
        std::string e = ErrnoText("cannot flush", temp, errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    if (::close(fd) != 0) {
        std::string e = ErrnoText("cannot close", temp, errno);
        ::unlink(temp.c_str());
        return e;
    }
    step(SaveStep::TempSynced);

    if (keepBackup) {
        // A rename, not a copy: the old text is never half-written anywhere. Until the next rename
        // the file is missing and loading takes the backup.
        if (::rename(file.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
            std::string e = ErrnoText("cannot keep a backup as", backup, errno);
            ::unlink(temp.c_str());
            return e;
        }
    }
    step(SaveStep::BackupMade);

    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string e = ErrnoText("cannot rename the new text over", file, errno);
        ::unlink(temp.c_str());
        return e;
    }
    step(SaveStep::Renamed);

    std::string error;
    if (!SyncDirectory(dir, error)) return error;
    step(SaveStep::DirectorySynced);
    return {};
}

bool ReadWholeFile(const fs::path& file, std::string& out, std::string& error, bool& missing) {
    out.clear();
    error.clear();
    missing = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = ErrnoText("cannot open", file, errno);
        return false;
    }
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot read", file, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace vesk
