// The preference store file and the saved record it carries.
#include <memory>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "platform/storage/preference_store.h"
#include "progression/data.h"
#include "progression/data_manager.h"

namespace vesk::fuzz {
namespace fs = std::filesystem;

// Input: the store file's text, then (after a NUL byte, when there is one) its backup's text.
int PreferenceFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::string_view fileText, backupText;
    bool hasBackup = false;
    SplitAtNul(AsText(data, size), fileText, backupText, hasBackup);
    const fs::path& dir = EmptyScratchDir();
    const fs::path file = dir / PreferenceStore::kFileName;
    WriteBytes(file, fileText);
    if (hasBackup) WriteBytes(BackupPathOf(file), backupText);

    PreferenceStore store(file);
    const PreferenceLoadReport report = store.Load();
    // Whatever could not be read is kept byte for byte, never deleted.
    for (const fs::path& aside : report.setAside) {
        const std::string kept = ReadBytes(aside);
        Require(kept == fileText || (hasBackup && kept == backupText), "a set-aside file lost its text");
    }
    // A key and value that need not be UTF-8 must not keep the store from saving.
    const std::string_view head = fileText.substr(0, 12);
    store.SetString(head, backupText.substr(0, 12));
    const std::string expected = store.Serialize();
    Require(store.Save(), "the first save after loading failed: " + store.LastError());

    PreferenceStore again(file);
    const PreferenceLoadReport second = again.Load();
    Require(second.source == PreferenceSource::File, "a saved store does not load from its file");
    Require(second.setAside.empty(), "a saved store was set aside on reload");
    Require(again.Serialize() == expected, "a saved store reloads with other values");
    return 0;
}

// Input: the "Save" text of the store file, then (after a NUL byte) the "Save" text of its backup.
int SaveRecord(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::string_view saveText, backupSave;
    bool hasBackup = false;
    SplitAtNul(AsText(data, size), saveText, backupSave, hasBackup);
    const std::string text(saveText);

    Data parsed;
    parsed.money = -7;
    const Data sentinel = parsed;
    std::string problem;
    std::vector<std::string> reset;
    const bool readable = Data::FromJson(text, parsed, problem, &reset);
    if (readable) {
        Data round;
        std::vector<std::string> reset2;
        Require(Data::FromJson(parsed.ToJson(), round, problem, &reset2),
                "a written record does not read back");
        Require(round == parsed && reset2.empty(), "a written record reads back different");
    } else {
        Require(!problem.empty(), "an unreadable record gives no reason");
        Require(parsed == sentinel, "an unreadable record changed the output");
    }

    // Through the store as the game loads it at start-up.
    const fs::path& dir = EmptyScratchDir();
    const fs::path file = dir / PreferenceStore::kFileName;
    {
        PreferenceStore seed(file);
        seed.SetString(DataManager::kSaveKey, text);
        Require(seed.Save(), "cannot write the test store");
        if (hasBackup) {
            seed.SetString(DataManager::kSaveKey, std::string(backupSave));
            seed.Save();  // the first text becomes the backup, this one the file
            // Swap so that the file holds the fuzzed record and the backup the other one.
            fs::rename(file, dir / "swap");
            fs::rename(BackupPathOf(file), file);
            fs::rename(dir / "swap", BackupPathOf(file));
        }
    }
    // The store keeps text that is not UTF-8 with its bad bytes replaced; judge what is on disk.
    std::string onDisk;
    {
        PreferenceStore probe(file);
        onDisk = probe.GetString(DataManager::kSaveKey);
    }
    Data ignored;
    const bool readableOnDisk = Data::FromJson(onDisk, ignored, problem);
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(file));
    DataManager::SetClock([] { return std::string("2026-01-02 03:04:05"); });
    DataManager::ResetForTests();
    DataManager::Load();
    Require(DataManager::HasData(), "no record after Load");
    PreferenceStore& store = PreferenceStore::Current();
    const std::string stored = store.GetString(DataManager::kSaveKey);
    Data check;
    Require(stored.empty() || Data::FromJson(stored, check, problem),
            "Load left an unreadable record in place");
    if (!readableOnDisk && !onDisk.empty()) {
        bool kept = false;
        for (int n = 0; n < 100 && !kept; ++n) {
            const std::string key = n == 0 ? std::string(DataManager::kCorruptKey)
                                           : std::string(DataManager::kCorruptKey) + "." + std::to_string(n);
            kept = store.GetString(key) == onDisk;
        }
        Require(kept, "an unreadable record was not kept aside");
    }
    Require(DataManager::Save(), "the next save failed: " + store.LastError());
    PreferenceStore::SetCurrent(nullptr);
    DataManager::ResetForTests();
    return 0;
}

}  // namespace vesk::fuzz
