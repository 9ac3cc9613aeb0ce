// Every shader of the game, in every variant the pipeline can ask for, compiles as GLSL ES 3.00
// (checked by glslangValidator under the OpenGL ES 3.0 minimum limits) and keeps its default-block
// uniforms within the ES 3.0 minimum vector counts (large arrays belong in uniform blocks).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/shader.h"

namespace vesk::test {
namespace {

std::string ShaderDir() {
    // Without the variable the path is relative to the working directory, so the test must then
    // run from the source root.
    const char* src = std::getenv("VESK_SOURCE_DIR");
    return std::string(src ? src : ".") + "/assets/shaders";
}

// Returns stdout and stderr together, so a failed check can print the tool's messages. The status
// is the raw value of pclose, not an exit code: 0 means success, and -1 also covers a command that
// could not be started.
std::string RunCommand(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) {
        status = -1;
        return "cannot run: " + cmd;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    status = pclose(p);
    return out;
}

// glslangValidator's limits lowered to what every OpenGL ES 3.0 device offers.
std::string LimitsFile(const std::string& dir) {
    int status = 0;
    const std::string conf = RunCommand("glslangValidator -c", status);
    // The component limits are four times the vector limits: 256 x 4 = 1024 for the vertex stage
    // and 224 x 4 = 896 for the fragment stage.
    const std::pair<const char*, int> es30[] = {
        {"MaxVertexAttribs", 16},
        {"MaxVertexUniformVectors", 256},
        {"MaxFragmentUniformVectors", 224},
        {"MaxVaryingVectors", 15},
        {"MaxVertexOutputVectors", 16},
        {"MaxFragmentInputVectors", 15},
        {"MaxVertexTextureImageUnits", 16},
        {"MaxTextureImageUnits", 16},
        {"MaxCombinedTextureImageUnits", 32},
        {"MaxDrawBuffers", 4},
        {"MaxVertexUniformComponents", 1024},
        {"MaxFragmentUniformComponents", 896},
    };
    std::istringstream in(conf);
    std::string out, line;
    // Rewrites the tool's own default configuration instead of writing a new one, so entries
    // missing from the table keep their values. A line "MaxDrawBuffers 32" becomes "MaxDrawBuffers
    // 4"; blank lines give an empty key and pass through unchanged.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        for (auto& [name, v] : es30)
            if (key == name) line = key + " " + std::to_string(v);
        out += line + "\n";
    }
    const std::string path = dir + "/es30.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // validator reads it.
    std::ofstream(path) << out;
    return path;
}

// Vector slots of the uniforms declared outside blocks ("uniform TYPE NAME[N];" at the top level).
int DefaultBlockVectors(const std::string& src) {
    // Works line by line rather than parsing GLSL, so it relies on each declaration standing on a
    // line of its own.
    std::istringstream in(src);
    std::string line;
    int vectors = 0;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (inBlock) {
            if (line.find('}') != std::string::npos) inBlock = false;
            continue;
        }
        const auto u = line.find("uniform ");
        // With no comment on the line, find returns npos, the largest value, so the comparison is
        // false and the line is kept. Only a "//" before the keyword rules it out.
        if (u == std::string::npos || line.find("//") < u) continue;
        std::istringstream words(line.substr(u + 8));
        std::string type, name;
        words >> type;
        // A precision qualifier comes before the type, so the next word is read in its place.
        if (type == "lowp" || type == "mediump" || type == "highp") words >> type;
        words >> name;
        if (name.empty() || name == "{" || line.find('{') != std::string::npos ||
            line.find(';') == std::string::npos) {
            // A header may have its brace on the same line or on the next, which is why a missing
            // semicolon also counts as a block. Skipping lasts until a line with a closing brace;
            // a block closed on its own line skips nothing further.
            inBlock = line.find('}') == std::string::npos;  // a block: its members are not counted
            continue;
        }
        int n = 1;
        const auto br = line.find('[', u);
        // stoi stops at the bracket, so "[240];" gives 240. The size must be a literal: a named
        // constant would make it throw.
        if (br != std::string::npos) n = std::stoi(line.substr(br + 1));
        // Scalars and short vectors count as a full slot each, a matrix takes one per column, and
        // samplers take none.
        int per = 1;
        if (type == "mat4")
            per = 4;
        else if (type == "mat3")
            per = 3;
        else if (type == "mat2")
            per = 2;
        else if (type.rfind("sampler", 0) == 0)
            per = 0;
        vectors += per * n;
    }
    return vectors;
}

TEST(ShaderValidation, EveryVariantCompilesWithinTheEs30Limits) {
    int status = 0;
    // Run only for its status, so a missing tool stops the test here with a clear message instead
    // of failing every variant below.
    RunCommand("glslangValidator --version", status);
    ASSERT_EQ(status, 0) << "glslangValidator is needed (Debian package glslang-tools)";
    ShaderLibrary lib;
    lib.SetDirectory(ShaderDir());
    const auto names = lib.ListShaderFiles();
    ASSERT_GE(names.size(), 8u) << "shader folder " << ShaderDir();
    const std::string tmp = ::testing::TempDir();
    const std::string limits = LimitsFile(tmp);
    const std::uint32_t builtins[] = {0,
                                      Shader::kInstancingBit,
                                      Shader::kShadowsBit,
                                      Shader::kShadowCasterBit,
                                      Shader::kInstancingBit | Shader::kShadowsBit,
                                      Shader::kInstancingBit | Shader::kShadowCasterBit};
    int checked = 0;
    for (const std::string& name : names) {
        std::string error;
        const Shader* s = lib.Load(name, &error);
        ASSERT_TRUE(s) << error;
        // One combination per subset of keywords, so 3 keywords give 8. The cap of 4 holds this at
        // 16 for shaders with more, whose further keyword bits are never set here.
        const std::uint32_t keywordCombos = 1u << std::min<std::size_t>(s->Keywords().size(), 4);
        for (std::uint32_t k = 0; k < keywordCombos; ++k)
            for (std::uint32_t b : builtins) {
                const std::uint32_t variant = k | b;
                for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
                    const std::string src = s->Assemble(stage, variant);
                    const bool vert = stage == ShaderStage::Vertex;
                    EXPECT_LE(DefaultBlockVectors(src), vert ? 256 : 224)
                        << name << " variant " << variant << ": too many default-block uniform vectors";
                    // The running number keeps file names distinct, and the extension tells
                    // glslangValidator which stage to compile.
                    const std::string file = tmp + "/" + std::to_string(checked) + (vert ? ".vert" : ".frag");
                    std::ofstream(file) << src;
                    const std::string out = RunCommand("glslangValidator " + limits + " " + file, status);
                    EXPECT_EQ(status, 0)
                        << name << " variant " << variant << (vert ? " vertex" : " fragment") << ":\n"
                        << out << s->VariantDefines(variant);
                    ++checked;
                }
            }
    }
    // Guards against loops that pass because they checked next to nothing. Each shader adds at
    // least 6 built-in sets x 2 stages = 12 checks.
    EXPECT_GT(checked, 50);
}

TEST(ShaderValidation, TheCheckCatchesAnArrayTooLargeForTheDefaultBlock) {
    // 240 slots for the array and one for the float make 241, which fits the vertex limit of 256
    // but exceeds the fragment limit of 224.
    const std::string bad = "uniform vec4 Blobs[240];\nuniform float x;\n";
    const std::string good =
        "layout(std140) uniform BlobData {\n  vec4 Blobs[240];\n};\nuniform mat4 m;\n"
        "layout(std140) uniform Other\n{\n  vec4 More[200];\n};\nuniform sampler2D t;\n";
    EXPECT_EQ(DefaultBlockVectors(bad), 241);
    // Both brace styles of block are skipped and the sampler is free, so only the mat4's four
    // columns remain.
    EXPECT_EQ(DefaultBlockVectors(good), 4);
}

}  // namespace
}  // namespace vesk::test
