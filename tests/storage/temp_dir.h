/*
 * Base fixture that gets a scratch folder from MakeScratchDir before each test, keeps its path in
 * dir for the test and the text helpers to use, and deletes it with its contents afterwards.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/data_dir.h"

namespace vesk::test {

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirResult r = MakeScratchDir();
        ASSERT_TRUE(r) << r.error;
        dir = r.path;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void WriteText(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
};

}  // namespace vesk::test
