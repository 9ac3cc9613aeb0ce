// One store saved again and again (as the game does over a session) keeps the text before each save.
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/atomic_file.h"
#include "platform/storage/preference_store.h"
#include "temp_dir.h"

namespace vesk {
namespace {

class PreferenceBackupTest : public test::TempDirTest {};

TEST_F(PreferenceBackupTest, EverySaveOfOneStoreKeepsTheTextBeforeIt) {
    const std::filesystem::path file = dir / PreferenceStore::kFileName;
    PreferenceStore s(file);  // no file yet
    for (const char* v : {"one", "two", "three"}) {
        s.SetString("k", v);
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    PreferenceStore bak(BackupPathOf(file));
    EXPECT_EQ(bak.GetString("k", "<none>"), "two");
    PreferenceStore now(file);
    EXPECT_EQ(now.GetString("k", "<none>"), "three");
}

}  // namespace
}  // namespace vesk
