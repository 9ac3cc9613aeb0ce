#pragma once
// Crash-safe replacement of a small file: the new text goes to a temp file in the same folder,
// is flushed to disk, the previous file is kept as "<file>.bak", the temp file is renamed over the
// file and the folder is flushed. A crash at any point leaves either the old text (in the file or,
// between the backup and the rename, only in the backup) or the new text, never a torn file.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vesk {

/// The steps of an atomic replacement, in order.
enum class SaveStep : int {
    TempWritten = 1,
    TempSynced = 2,
    BackupMade = 3,  ///< also reported when there was nothing to back up
    Renamed = 4,
    DirectorySynced = 5,
};

/// Called after each step (tests throw from it to simulate a crash at that point).
using SaveStepHook = std::function<void(SaveStep)>;

/// "<file>.bak" and "<file>.tmp" next to `file`.
std::filesystem::path BackupPathOf(const std::filesystem::path& file);
std::filesystem::path TempPathOf(const std::filesystem::path& file);

/// The paths a replacement of `file` uses, worked out once for a file that is saved again and again.
struct AtomicFilePaths {
    AtomicFilePaths() = default;
    explicit AtomicFilePaths(const std::filesystem::path& file);
    std::filesystem::path File;
    std::filesystem::path Temp;
    std::filesystem::path Backup;
    std::filesystem::path Folder;  ///< "." for a file given without one
};

/// Replaces `file` with `contents`. With `keepBackup` an existing file first becomes the backup;
/// without, the backup is left as it is. Returns an empty string on success, else what failed
/// (the temp file is then removed and the file is unchanged).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, bool keepBackup,
                                const SaveStepHook& hook = {});
/// The same with the paths worked out before (allocates nothing when it succeeds).
std::string WriteFileAtomically(const AtomicFilePaths& paths, std::string_view contents, bool keepBackup,
                                const SaveStepHook& hook = {});

/// Reads a whole file. Returns false and sets `error` (errno text) when it cannot be read;
/// `missing` tells a file that does not exist from one that could not be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error, bool& missing);

}  // namespace vesk
