/*
 * Runs the built binary headless and judges it from outside, by exit code, printed output and the
 * files it leaves. The fixture gives each test an empty folder, which holds the mesh files fed to
 * the slicer or serves as the data folder where the frame-rate report lands. Exit code 1 stands
 * for a refused command line, 2 for a mesh file that cannot be read or parsed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "process.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

/// A path in single quotes for the shell (built by appending: GCC 12 at -O3 warns falsely on
/// "literal" + temporary string).
std::string Q(const fs::path& p) {
    // Nothing is escaped, so the path itself must not contain a single quote.
    std::string s = "'";
    s += p.string();
    s += '\'';
    return s;
}

class SlicerCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; a
        // leftover under a reused id is cleared first.
        dir = fs::temp_directory_path() / ("vesk-slicer-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the binary opens it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(SlicerCommandLineTest, MeshOptionsAndBadMeshFiles) {
    const std::string bad = Write("broken.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n");
    ProcessResult r = RunVesk("--headless --frames 3 --scene Slicer --mesh-file '" + bad + "'");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(bad + ":4: face vertex 'x'"), std::string::npos) << r.output;

    r = RunVesk("--headless --frames 3 --scene Slicer --mesh-file " + Q(dir / "none.stl"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("none.stl: cannot open"), std::string::npos) << r.output;

    const std::string good =
        Write("tetra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    r = RunVesk("--headless --frames 3 --scene Slicer --mesh-file '" + good + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("slicer: " + good + ", 4 triangles"), std::string::npos) << r.output;

    EXPECT_EQ(RunVesk("--headless --frames 3 --scene Slicer --mesh cone").exitCode, 0);
    EXPECT_EQ(RunVesk("--headless --frames 3 --scene Slicer --mesh teapot").exitCode, 1);
    EXPECT_EQ(RunVesk("--headless --frames 3 --mesh torus").exitCode, 1) << "only the slicer takes a mesh";
    EXPECT_EQ(RunVesk("--headless --scene Slicer --mesh torus --mesh-file '" + good + "'").exitCode, 1);
}

TEST_F(SlicerCommandLineTest, FpsReportWritesTheFileIntoTheDataFolderAndQuits) {
    // At 30 frames a second 600 frames last 20 s, so the 2 s report ends well before the frame
    // limit.
    ProcessResult r = RunVesk("--headless --frames 600 --scene Slicer --fps-report 2 --data-dir " + Q(dir));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Report Completed"), std::string::npos);
    std::string report;
    // Only the start of the report's name is known here, so the folder is searched by prefix.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("ReportFile_Linux__", 0) == 0) report = e.path().string();
    ASSERT_FALSE(report.empty()) << r.output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    // Searching backwards from position 0 matches only at the start, so text after these rows is
    // allowed.
    EXPECT_EQ(
        text.str().rfind("second,min fps,max fps,avg fps\n0,30.00,30.00,30.00\n1,30.00,30.00,30.00\n", 0), 0u)
        << text.str();
    EXPECT_NE(r.output.find("run finished after 6"), std::string::npos)
        << "quit at 2 s, long before 600 frames";

    EXPECT_EQ(RunVesk("--headless --fps-report 0").exitCode, 1);
    EXPECT_EQ(RunVesk("--headless --fps-report -3").exitCode, 1);
}

}  // namespace
}  // namespace vesk::test
