// A file where the data folder should be is refused even when it could be opened and run.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/storage/data_dir.h"
#include "temp_dir.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

class DataDirRulesTest : public test::TempDirTest {};

TEST_F(DataDirRulesTest, AnExecutableFileIsNotAFolder) {
    const fs::path file = dir / "data";
    WriteText(file, "#!/bin/sh\n");
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    DataDirResult r = ResolveDataDir(file.string(), false);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("not a folder"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace vesk
