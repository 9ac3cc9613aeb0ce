/*
 * Checks which folder ResolveDataDir settles on from an optional path, a scratch flag and an
 * environment lookup, and what it reports when none can be used. A result tests true on success
 * and otherwise carries an error text, so the tests look at both. Env replaces the process
 * environment where the outcome could depend on XDG_DATA_HOME or HOME.
 */
#include "platform/storage/data_dir.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

class DataDirTest : public test::TempDirTest {
protected:
    // The returned lookup captures this and hands out pointers into the env member, so it must not
    // outlive the fixture, and a later Env call changes what earlier lookups see.
    EnvLookup Env(std::map<std::string, std::string> vars) {
        env = std::move(vars);
        return [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }
    std::map<std::string, std::string> env;
};

TEST_F(DataDirTest, DefaultFolderFollowsTheEnvironment) {
    const std::string xdg = (dir / "xdg").string(), home = (dir / "home").string();
    struct Case {
        const char* name;
        std::map<std::string, std::string> vars;
        std::string expected;
    };
    // XDG_DATA_HOME counts only as an absolute path. Empty or relative, it gives way to HOME, so
    // "rel/data" leads to .local/share/vesk under home.
    const Case cases[] = {
        {"xdg", {{"XDG_DATA_HOME", xdg}, {"HOME", home}}, xdg + "/vesk"},
        {"xdg empty", {{"XDG_DATA_HOME", ""}, {"HOME", home}}, home + "/.local/share/vesk"},
        {"xdg relative", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", home}}, home + "/.local/share/vesk"},
        {"home only", {{"HOME", home}}, home + "/.local/share/vesk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDirResult r = ResolveDataDir(std::nullopt, false, Env(c.vars));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.path, c.expected);
        EXPECT_FALSE(r.scratch);
        EXPECT_TRUE(fs::is_directory(r.path));
    }
    // With neither variable set there is nothing to build a path from, and the error has to point
    // the user to the option.
    DataDirResult none = ResolveDataDir(std::nullopt, false, Env({}));
    EXPECT_FALSE(none);
    EXPECT_NE(none.error.find("--data-dir"), std::string::npos) << none.error;
}

TEST_F(DataDirTest, GivenFolderWinsAndIsCreated) {
    const fs::path given = dir / "a" / "b";
    // The scratch flag is set as well, yet the given path wins, and both missing levels, a and
    // a/b, are created.
    DataDirResult r = ResolveDataDir(given.string(), true, Env({{"HOME", dir.string()}}));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.path, given.string());
    EXPECT_FALSE(r.scratch);
    EXPECT_TRUE(fs::is_directory(given));
}

TEST_F(DataDirTest, FoldersThatCannotBeUsedAreClearErrors) {
    WriteText(dir / "file", "x");
    // The second path lies below a regular file, so it cannot be created either.
    for (const fs::path& bad : {dir / "file", dir / "file" / "sub"}) {
        DataDirResult r = ResolveDataDir(bad.string(), false);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.path.empty());
        EXPECT_NE(r.error.find(bad.string()), std::string::npos) << r.error;
    }
}

TEST_F(DataDirTest, AFolderWhereNoFileCanBeMadeIsAnErrorEvenWhenItsModeSaysWritable) {
    // The kernel's own folders refuse new files, even to a process that permission bits do not stop.
    const std::string proc = "/proc/self/fdinfo";
    DataDirResult r = ResolveDataDir(proc, false);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("nothing can be saved in the data folder " + proc), std::string::npos) << r.error;
    DataDirResult out = PrepareWritableFolder(proc, "the screenshot folder");
    EXPECT_NE(out.error.find("the screenshot folder " + proc), std::string::npos) << out.error;
    // A usable folder keeps no trace of the test file.
    ASSERT_TRUE(ResolveDataDir(dir.string(), false));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DataDirTest, ScratchFoldersAreFreshEachTime) {
    DataDirResult a = ResolveDataDir(std::nullopt, true, Env({{"HOME", (dir / "home").string()}}));
    // An empty path counts as none given, so the scratch flag decides.
    DataDirResult b = ResolveDataDir(std::string(), true);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a.scratch && b.scratch);
    EXPECT_NE(a.path, b.path);
    EXPECT_TRUE(fs::is_empty(a.path));
    EXPECT_FALSE(fs::exists(dir / "home"));  // the player's folder is not touched
    // TearDown removes only dir, so these two are removed here.
    fs::remove_all(a.path);
    fs::remove_all(b.path);
}

}  // namespace
}  // namespace vesk
