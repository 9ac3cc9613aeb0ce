/*
 * Runs the command-line slicer as a child process and checks its exit code, its printed text and
 * the files it leaves. A test makes a mesh, writes it as OBJ or STL into a temporary folder, runs
 * the tool on it and reads back summary.json. The folder is made afresh before each test and
 * removed after it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "mesh/slicer_shapes.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

/// A path in single quotes for the shell (built by appending: GCC 12 at -O3 warns falsely on
/// "literal" + temporary string).
std::string Q(const fs::path& p) {
    std::string s = "'";
    s += p.string();
    s += '\'';
    return s;
}

struct ToolResult {
    // Stays -1 when the command could not be started or did not end normally, a value no case
    // expects.
    int exitCode = -1;
    std::string output;
};

ToolResult RunSlice(const std::string& args) {
    // The error stream is folded into the output, so a message is found whichever stream it was
    // printed to.
    const std::string cmd = std::string("'") + VESK_SLICE_PATH + "' " + args + " 2>&1";
    ToolResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    // Reading goes on to the end of the stream before the pipe is closed, so the tool can finish
    // writing and its whole output is kept.
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Corners shared by index stay shared in the text. OBJ counts vertices from 1, hence the + 1 on
// each index.
std::string ObjText(const MeshData& m) {
    std::ostringstream s;
    for (const glm::vec3& v : m.vertices) s << "v " << v.x << " " << v.y << " " << v.z << "\n";
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        s << "f " << m.indices[i] + 1 << " " << m.indices[i + 1] + 1 << " " << m.indices[i + 2] + 1 << "\n";
    return s.str();
}

// The layout is an 80-byte header, a 4-byte triangle count and 50 bytes a triangle: a 12-byte
// normal left at zero, three 12-byte corners and 2 attribute bytes. Each triangle carries its own
// corners, so the sharing is lost and the tool has to weld them. Numbers are copied in the
// machine's byte order, while STL expects little-endian.
std::string BinaryStl(const MeshData& m) {
    std::string b(80, '\0');
    const std::uint32_t n = static_cast<std::uint32_t>(m.indices.size() / 3);
    b.append(reinterpret_cast<const char*>(&n), 4);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        b.append(12, '\0');
        for (std::size_t c = 0; c < 3; ++c)
            b.append(reinterpret_cast<const char*>(&m.vertices[m.indices[i + c]]), 12);
        b.append(2, '\0');
    }
    return b;
}

class VeskSliceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("vesk_slice_test_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the tool opens it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    nlohmann::json Summary(const std::string& out) {
        std::ifstream in(fs::path(out) / "summary.json");
        std::stringstream t;
        t << in.rdbuf();
        // With exceptions off, a missing or broken summary parses to a discarded value. The
        // is_object() checks then fail and show the tool's output instead of a parse error.
        return nlohmann::json::parse(t.str(), nullptr, false);
    }
    fs::path dir;
};

// An OBJ whose triangles share their corners by index is sliced as one surface without --weld
// (only files that list shared corners apart, as STL does, need it).
TEST_F(VeskSliceTest, AnIndexedObjIsJoinedWithoutWelding) {
    MeshData torus;
    SlicerShapes::Torus(torus, 1.0f, 0.4f, 24, 12);
    const std::string file = Write("indexed_torus.obj", ObjText(torus));
    const std::string out = (dir / "out").string();
    ToolResult r = RunSlice("'" + file + "' --layer-height 0.1 --out '" + out + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json j = Summary(out);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["openEdges"], 0);
    ASSERT_FALSE(j["layers"].empty());
    for (const nlohmann::json& layer : j["layers"]) {
        EXPECT_EQ(layer["loops"].size(), 2u) << "at " << layer["height"];
        for (const nlohmann::json& loop : layer["loops"]) EXPECT_TRUE(loop["closed"].get<bool>());
    }
}

TEST_F(VeskSliceTest, TorusLayersAreTwoClosedLoopsWithAnSvgEach) {
    MeshData torus;
    SlicerShapes::Torus(torus, 1.0f, 0.35f, 64, 16);
    const std::string file = Write("torus.obj", ObjText(torus));
    const std::string out = (dir / "out").string();
    ToolResult r = RunSlice("'" + file + "' --layer-height 0.1 --out '" + out + "' --weld");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json j = Summary(out);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["openEdges"], 0);
    // The tube is 2 * 0.35 = 0.7 high, which gives 7 layers at a spacing of 0.1.
    ASSERT_EQ(j["layers"].size(), 7u);
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        const nlohmann::json& layer = j["layers"][i];
        ASSERT_EQ(layer["loops"].size(), 2u);
        for (const nlohmann::json& loop : layer["loops"]) {
            EXPECT_TRUE(loop["closed"].get<bool>());
            for (const nlohmann::json& p : loop["points"])
                EXPECT_NEAR(p[1].get<float>(), layer["height"].get<float>(), 1e-5);
        }
        // The summary names each drawing relative to the output folder.
        EXPECT_TRUE(fs::exists(fs::path(out) / layer["svg"].get<std::string>()));
    }
    // The middle layer's rims: circles of radius 1 +/- 0.35 (a little less, as chords).
    const nlohmann::json& mid = j["layers"][3];
    const float h = mid["height"].get<float>();
    // Half the tube's width at height h. For h = 0.05 it is sqrt(0.1225 - 0.0025), about 0.346, so
    // the rims have radii of about 1.346 and 0.654.
    const float half = std::sqrt(0.35f * 0.35f - h * h);
    float lengths[2] = {mid["loops"][0]["length"].get<float>(), mid["loops"][1]["length"].get<float>()};
    // The order of the loops in the summary is not relied on; the longer one is taken as the outer
    // rim.
    if (lengths[0] < lengths[1]) std::swap(lengths[0], lengths[1]);
    EXPECT_NEAR(lengths[0], 2 * 3.14159265f * (1 + half), 0.05f);
    EXPECT_NEAR(lengths[1], 2 * 3.14159265f * (1 - half), 0.05f);
    std::ifstream svg(fs::path(out) / "layer_0003.svg");
    std::stringstream t;
    t << svg.rdbuf();
    // Finding the tag at position 0 means the file starts with it.
    EXPECT_EQ(t.str().rfind("<svg", 0), 0u);
    EXPECT_NE(t.str().find("<polygon"), std::string::npos);
}

TEST_F(VeskSliceTest, AMeshWithAHoleIsReportedAndStillSliced) {
    MeshData sphere;
    SlicerShapes::Make("sphere", sphere);
    // Takes 12 whole triangles, 36 indices, out of the middle of the list.
    sphere.indices.erase(sphere.indices.begin() + static_cast<long>(sphere.indices.size() / 2),
                         sphere.indices.begin() + static_cast<long>(sphere.indices.size() / 2 + 3 * 12));
    const std::string file = Write("holed.stl", BinaryStl(sphere));
    const std::string out = (dir / "holed").string();
    ToolResult r = RunSlice("'" + file + "' --layer-height 0.05 --out '" + out + "' --weld");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // 12 triangles have 36 sides; the 11 edges between neighbours in the strip use up 22 of them,
    // which leaves 14 on the rim.
    EXPECT_NE(r.output.find("the mesh is not closed: 14 open edges"), std::string::npos) << r.output;
    nlohmann::json j = Summary(out);
    EXPECT_EQ(j["openEdges"], 14);  // the rim of a strip of 12 triangles
    int open = 0, closed = 0;
    for (const nlohmann::json& layer : j["layers"])
        for (const nlohmann::json& loop : layer["loops"]) (loop["closed"].get<bool>() ? closed : open)++;
    // Layers through the gap leave open chains, while those clear of it must still close.
    EXPECT_GT(open, 0);
    EXPECT_GT(closed, 0);
}

TEST_F(VeskSliceTest, BadArgumentsExit1AndBadFilesExit2NamingFileAndLine) {
    // A closed tetrahedron, so the cases using it fail only through their other arguments. The
    // paths are kept without quotes because some expected messages contain them.
    const std::string good =
        Write("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
    // The face on the fourth line asks for vertex 9 of 3.
    const std::string bad = Write("bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
    // All three points have y = 0, so there is no height to cut.
    const std::string flat = Write("flat.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");
    // The first two corners are 0.001 apart, so welding would collapse the only triangle.
    const std::string sliver = Write("sliver.obj", "v 0 0 0\nv 0.001 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string out = Q(dir / "o");
    // A plain file, so no folder can be made beneath it; the last case asks for one and expects
    // exit code 3.
    Write("afile", "x");
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    // The tetrahedron is 1 high, so a layer height of 1e-9 would mean about a billion layers, far
    // over the limit of 100000. The expected text is only a part of the message.
    const Case cases[] = {
        {"", 1, "FILE is required"},
        {"'" + good + "' --out " + out, 1, "--layer-height is required"},
        {"'" + good + "' --layer-height 0 --out " + out, 1, "--layer-height must be a number above 0, not 0"},
        {"'" + good + "' --layer-height -2 --out " + out, 1, "above 0"},
        {"'" + good + "' --layer-height nan --out " + out, 1, "--layer-height"},
        {"'" + good + "' --layer-height 1e-9 --out " + out, 1, "gives more than 100000 layers"},
        {"'" + good + "' --layer-height 0.1 --out " + out + " --bogus", 1, "--bogus"},
        {"'" + bad + "' --layer-height 0.1 --out " + out, 2, bad + ":4: face vertex '9' refers to a vertex"},
        {Q(dir / "missing.stl") + " --layer-height 0.1 --out " + out, 2, "missing.stl: cannot open"},
        {"'" + flat + "' --layer-height 0.1 --out " + out, 2, flat + ": the mesh is flat"},
        {"'" + sliver + "' --layer-height 0.1 --out " + out + " --weld", 2,
         "welding failed (Triangle is removed)"},
        {"'" + good + "' --layer-height 0.1 --out " + Q(dir / "afile" / "sub"), 3,
         "cannot make the output folder"},
    };
    for (const Case& c : cases) {
        ToolResult r = RunSlice(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    // Help succeeds although neither a file nor a layer height is given.
    ToolResult help = RunSlice("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--layer-height"), std::string::npos);
    EXPECT_NE(help.output.find("Exit codes"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test
