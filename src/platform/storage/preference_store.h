#pragma once
// The key-value preference store: string values (and int and float ones) under string keys, kept
// in one JSON file in the data folder. Nothing is written until Save(), and Save() replaces the
// file atomically with the previous version kept as "<file>.bak" (see atomic_file.h).
//
// Loading takes the file, or the backup when the file is missing or cannot be used. A file that
// is not a JSON object of strings and numbers is moved aside to "<file>.corrupt-<n>" (never
// overwritten, never reused) with a warning in the log, and the store starts from the backup or
// empty.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/atomic_file.h"

namespace vesk {

/// Where Load() found the values.
enum class PreferenceSource : int { Empty = 0, File = 1, Backup = 2 };

struct PreferenceLoadReport {
    PreferenceSource source = PreferenceSource::Empty;
    /// Files moved aside because they could not be read as a store, in the order it happened.
    std::vector<std::filesystem::path> setAside;
};

/// Appends `text` as a JSON string (quotes included), escaped as the JSON library escapes it,
/// without allocating beyond `out`'s growth.
void AppendJsonString(std::string& out, std::string_view text);

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    /// A store that lives in memory only (Save keeps nothing); the default until the app opens one.
    PreferenceStore() = default;
    /// A store kept in `file` (usually DataDir / kFileName). Nothing is read until first use.
    explicit PreferenceStore(std::filesystem::path file);

    /// Reads the file (or its backup) and replaces every value in memory. Runs by itself on the
    /// first Get/Set/Has/Delete/Save, so values in the file are never lost to a Save before Load.
    PreferenceLoadReport Load();

    bool HasKey(std::string_view key);
    /// The value under `key`, or `fallback` when there is none or it has another type.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    int GetInt(std::string_view key, int fallback = 0);
    /// Integer values read as floats too.
    float GetFloat(std::string_view key, float fallback = 0.0f);
    /// The value under `key` as text whatever its type (numbers as JSON writes them); nothing when
    /// there is no such key.
    std::optional<std::string> ValueText(std::string_view key);
    /// The string under `key` in the backup file as the last Save left it, when the backup can be
    /// read as a store and holds a string there. Reads the file; changes nothing in memory.
    std::optional<std::string> BackupString(std::string_view key) const;
    /// The file on disk holds something the game cannot use: the next Save replaces it without
    /// turning it into the backup, so the backup keeps the last good text.
    void KeepBackup() { _fileIsGood = false; }
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to the file. Returns false (and logs the reason) when it could not; the
    /// values stay in memory and the file keeps its last saved text.
    bool Save();
    const std::string& LastError() const { return _lastError; }
    /// How many Save calls failed since the store was made (each also logs a warning).
    int FailedSaves() const { return _failedSaves; }
    /// How many times Save was called since the store was made (kept or not).
    int SaveCalls() const { return _saveCalls; }

    bool Persistent() const { return !_file.empty(); }
    const std::filesystem::path& File() const { return _file; }
    /// The text Save() writes.
    std::string Serialize();
    /// Serialize into `out` (replaced; allocates nothing while its capacity suffices, unless a key
    /// or value is not UTF-8).
    void SerializeInto(std::string& out);

    /// Called after each step of Save (tests throw from it to simulate a crash).
    void SetSaveStepHook(SaveStepHook hook) { _hook = std::move(hook); }

    /// The game's store (class-wide). In memory only until the app calls SetCurrent.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

private:
    using Value = std::variant<std::string, int, float>;
    enum class ReadOutcome : int { Ok = 0, Missing = 1, Unreadable = 2, Corrupt = 3 };

    void EnsureLoaded() {
        if (!_loaded) Load();
    }
    ReadOutcome ReadStore(const std::filesystem::path& p, std::map<std::string, Value, std::less<>>& out,
                          std::string& problem) const;
    /// Moves a broken file to the first free "<file>.corrupt-<n>"; false when it could not.
    bool SetAside(const std::filesystem::path& p, std::filesystem::path& movedTo) const;

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _loaded = false;
    // The file on disk holds good values of ours, so it may become the backup at the next Save.
    bool _fileIsGood = false;
    // A broken file that could not be moved aside; Save must not replace it.
    bool _fileMustStay = false;
    SaveStepHook _hook;
    std::string _lastError;
    // The text of the last Save and the replacement's paths, kept so that saving again allocates
    // nothing.
    std::string _text;
    AtomicFilePaths _paths;
    int _failedSaves = 0;
    int _saveCalls = 0;
};

}  // namespace vesk
