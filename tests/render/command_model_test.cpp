// Property sets, shader sources and meshes: the pieces of the command model used without GL.
#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/property_set.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace vesk::test {
namespace {

// Checks the building blocks of rendering on the CPU: typed property values, shader text turned
// into stage sources, mesh streams and texture pixels. No GL context is opened, so the tests look
// at what the objects hold or return and not at drawn images. Each test builds its own objects.
// They go from values written and read back, through array limits and allocation counts, to the
// parsing of shader directives, and end with the checks that meshes and textures make on their
// input.
TEST(PropertySet, ValuesReadBackByTypeWithConversionsAndFallbacks) {
    PropertySet s;
    Texture tex(2, 2);
    const glm::mat4 m = glm::mat4(2.0f);
    s.SetFloat("f", 1.5f);
    s.SetInt("i", -7);
    s.SetVector("v", {1, 2, 3, 4});
    s.SetMatrix("m", m);
    s.SetTexture("t", &tex);
    EXPECT_FLOAT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_EQ(s.GetInt("i"), -7);
    EXPECT_FLOAT_EQ(s.GetFloat("i"), -7.0f);  // ints are stored exactly and convert on read
    // Reading a float as an int drops the fraction, so 1.5 comes back as 1.
    EXPECT_EQ(s.GetInt("f"), 1);
    EXPECT_EQ(s.GetVector("v"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(s.GetMatrix("m"), m);
    EXPECT_EQ(s.GetTexture("t"), &tex);
    // An absent name gives the caller's fallback, here 9. A name that holds a value of another
    // type gives a null texture below.
    EXPECT_FLOAT_EQ(s.GetFloat("missing", 9), 9);
    EXPECT_EQ(s.GetTexture("f"), nullptr);
    // Overwriting keeps one entry; a value may change type.
    s.SetVector("f", {5, 6, 7, 8});
    EXPECT_EQ(s.GetVector("f"), glm::vec4(5, 6, 7, 8));
    // The entries are f, i, v, m and t. Writing f again as a vector replaced its float, otherwise
    // the count would be 6.
    EXPECT_EQ(s.View().Count(), 5);
    s.Remove(ShaderProperty::Id("f"));
    EXPECT_FALSE(s.Has("f"));
}

TEST(PropertySet, ArraysGrowShrinkAndRespectTheLimit) {
    PropertySet s;
    // Each element carries its own index as its value, so a value read back tells which source
    // element it came from.
    std::vector<glm::vec4> v(120);
    for (int i = 0; i < 120; ++i) v[static_cast<std::size_t>(i)] = glm::vec4(static_cast<float>(i));
    s.SetVectorArray("Blobs", v.data(), 3);
    s.SetVectorArray("Blobs", v.data(), 120);    // grows: new storage
    // Starting one element in makes the array {1, 2}, so element 1 must read back as 2. A copy
    // taken from the start of the data would give 1.
    s.SetVectorArray("Blobs", v.data() + 1, 2);  // shrinks in place
    const PropertyView view = s.View();
    const int id = ShaderProperty::Id("Blobs");
    EXPECT_EQ(view.ArrayLength(id), 2);
    EXPECT_EQ(view.GetVectorElement(id, 1), glm::vec4(2));
    // The 120-entry write had filled index 2, but the length is now 2, so the fallback of -1 must
    // come back and not the leftover value.
    EXPECT_EQ(view.GetVectorElement(id, 2, glm::vec4(-1)), glm::vec4(-1));
    // One element more than the limit, so that even the refused length is backed by real memory.
    std::vector<glm::vec4> big(PropertySet::kMaxArrayLength + 1);
    EXPECT_THROW(s.SetVectorArray("big", big.data(), PropertySet::kMaxArrayLength + 1),
                 ArgumentOutOfRangeError);
    // The limit itself is allowed: only a length above it throws, and the refused call leaves the
    // name usable.
    EXPECT_NO_THROW(s.SetVectorArray("big", big.data(), PropertySet::kMaxArrayLength));
}

// Two uncounted rounds of ten fills let the set and the arena reach their full size. The third
// round repeats the same work under the counter and must live off the storage already there.
TEST(PropertySet, RefillingAfterClearAllocatesNothing) {
    // Without active counting, a delta of zero would prove nothing, so the test is skipped and
    // does not pass by accident.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    PropertySet s;
    PropertyArena arena;
    glm::vec4 v[120] = {};
    auto fill = [&]() {
        s.Clear();
        s.SetVectorArray("Blobs", v, 120);
        s.SetVectorArray("BlobColors", v, 120);
        s.SetInt("BlobCount", 120);
        s.SetVector("SourceRectData", {0, 0, 1, 1});
        arena.Capture(s.View());
    };
    for (int i = 0; i < 10; ++i) fill();
    arena.Clear();
    for (int i = 0; i < 10; ++i) fill();
    arena.Clear();
    // Opened after the last arena clear, so that the count covers the ten fills and captures
    // alone.
    AllocScope scope;
    for (int i = 0; i < 10; ++i) fill();
    EXPECT_EQ(scope.Delta(), 0u);
}

TEST(ShaderSource, DirectivesSetTagsKeywordsStateAndSections) {
    std::string inc = "float Helper() { return 1.0; }\n";
    // Stands in for the file system: it knows one name and returns false for others, which is how
    // a reader reports a file it cannot supply.
    auto reader = [&](const std::string& name, std::string& out) {
        if (name != "common.inc.glsl") return false;
        out = inc;
        return true;
    };
    // The shared part, before the vertex section, and the vertex section itself both include the
    // same file. That sets up the check further down that its text appears once.
    const char* src =
        "#version 300 es\n"
        "#pragma vesk tags RenderType=Opaque Queue=Geometry\n"
        "#pragma vesk keywords TUNED PARAMETRIC\n"
        "#pragma vesk state blend=alpha zwrite=off cull=off ztest=always queue=3100\n"
        "#include \"common.inc.glsl\"\n"
        "#pragma vesk vertex\n"
        "#include \"common.inc.glsl\"\n"
        "void main() { gl_Position = vec4(Helper()); }\n"
        "#pragma vesk fragment\n"
        "out vec4 o; void main() { o = vec4(1); }\n";
    std::string error;
    auto s = Shader::FromSource("blob", src, reader, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Tag("RenderType"), "Opaque");
    EXPECT_EQ(s->Tag("Missing"), "");
    // The declared order fixes the mask bits: TUNED is bit 0 and PARAMETRIC is bit 1. The masks
    // below rely on it.
    EXPECT_EQ(s->Keywords(), (std::vector<std::string>{"TUNED", "PARAMETRIC"}));
    EXPECT_EQ(s->DefaultState().Blend, BlendMode::Alpha);
    EXPECT_FALSE(s->DefaultState().ZWrite);
    EXPECT_EQ(s->DefaultState().Cull, CullMode::Off);
    EXPECT_EQ(s->DefaultState().ZTest, DepthTest::Always);
    // The number given in the state line is what comes back, although the tags also carry
    // Queue=Geometry.
    EXPECT_EQ(s->DefaultQueue(), 3100);
    const std::string vs = s->Assemble(ShaderStage::Vertex, 0b10u | Shader::kInstancingBit);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the version line.
    EXPECT_EQ(vs.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(vs.find("#define PARAMETRIC 1"), std::string::npos);
    EXPECT_EQ(vs.find("#define TUNED 1"), std::string::npos);
    EXPECT_NE(vs.find("#define INSTANCING_ON 1"), std::string::npos);
    EXPECT_NE(vs.find("#define VESK_VERTEX 1"), std::string::npos);
    EXPECT_EQ(vs.find("#version", 1), std::string::npos);  // the file's own version line is dropped
    // The include of the common part is not repeated by the stage.
    const auto first = vs.find("float Helper()");
    // This must stop the test on failure: npos + 1 wraps to 0, and the next search would then find
    // nothing and pass.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(vs.find("float Helper()", first + 1), std::string::npos);
    const std::string fs = s->Assemble(ShaderStage::Fragment, 0);
    EXPECT_NE(fs.find("out vec4 o;"), std::string::npos);
    EXPECT_EQ(fs.find("gl_Position"), std::string::npos);

    Material mat(s.get());
    EXPECT_EQ(mat.State.Blend, BlendMode::Alpha);
    mat.EnableKeyword("PARAMETRIC");
    // A keyword the shader does not declare is remembered by the material but gets no bit, so the
    // mask stays 0b10 and IsKeywordEnabled still answers true at the end.
    mat.EnableKeyword("UNDECLARED");
    EXPECT_EQ(mat.KeywordMask(), 0b10u);
    mat.DisableKeyword("PARAMETRIC");
    mat.EnableKeyword("TUNED");
    EXPECT_EQ(mat.KeywordMask(), 0b01u);
    EXPECT_TRUE(mat.IsKeywordEnabled("UNDECLARED"));
}

TEST(ShaderSource, MalformedSourcesAreRefusedWithAReason) {
    // A valid pair of sections to append to one bad line, so that the bad line is the sole reason
    // for the refusal. The leading newline ends that line.
    const std::string stages = "\n#pragma vesk vertex\nvoid main(){}\n#pragma vesk fragment\nvoid main(){}\n";
    struct Case {
        std::string source;
        std::string expected;
    };
    const Case cases[] = {
        {"#pragma vesk vertex\nvoid main(){}\n", "no '#pragma vesk fragment' section"},
        {"#pragma vesk fragment\nvoid main(){}\n", "no '#pragma vesk vertex' section"},
        {"#pragma vesk colour red" + stages, "unknown vesk pragma colour"},
        {"#pragma vesk state blend=sometimes" + stages, "bad state blend=sometimes"},
        {"#pragma vesk tags RenderType" + stages, "tag needs Key=Value"},
        {"#include \"missing.glsl\"" + stages, "cannot read the included file missing.glsl"},
        {"#include missing" + stages, "#include needs a quoted file name"},
        {stages + "#pragma vesk vertex\n", "second vertex section"},
    };
    // The reader refuses every file, which matters just for the case with a quoted include. The
    // message is matched as a substring, so it may carry more context around the expected reason.
    for (const Case& c : cases) {
        std::string error;
        auto s = Shader::FromSource(
            "bad", c.source, [](const std::string&, std::string&) { return false; }, &error);
        EXPECT_FALSE(s) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(MeshData, ApplyChecksStreamsAndBoundsFollowEdits) {
    Mesh m;
    m.Data().vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}};
    m.Data().indices = {0, 1, 2};
    // One colour for three vertices: a stream that is present must match the vertex count, while
    // an empty one is accepted, as the later Apply shows.
    m.Data().colors = {glm::vec4(1)};
    EXPECT_THROW(m.Apply(), ArgumentOutOfRangeError);
    m.Data().colors.clear();
    // Three vertices allow the indices 0 to 2, so 3 points past the end.
    m.Data().indices = {0, 1, 3};
    EXPECT_THROW(m.Apply(), ArgumentOutOfRangeError);
    m.Data().indices = {0, 1, 2};
    const auto v0 = m.Version();
    m.Apply();
    EXPECT_NE(m.Version(), v0);
    EXPECT_EQ(m.GetBounds().Max, glm::vec3(1, 2, 0));
    // The edit goes straight into the vertex list, and the bounds are read after Apply. The new
    // minimum mixes vertices: x is -3 from the moved one, y and z are 0 from others.
    m.Data().vertices[1] = {-3, 0, 1};
    m.Apply();
    EXPECT_EQ(m.GetBounds().Min, glm::vec3(-3, 0, 0));
    // Vertex 0 is the origin, so the edges are (-3, 0, 1) and (0, 2, 0). Their cross product (-2,
    // 0, -6) normalizes to about (-0.32, 0, -0.95).
    m.RecalculateNormals();
    // The face normal follows cross(b - a, c - a).
    EXPECT_NEAR(glm::length(m.Data().normals[0] -
                            glm::normalize(glm::cross(glm::vec3(-3, 0, 1), glm::vec3(0, 2, 0)))),
                0.0f, 1e-5f);
}

TEST(TextureData, SidesAreLimitedAndDirtyRegionsGrow) {
    EXPECT_THROW(Texture(Texture::kMaxSide + 1, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(Texture(4, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(RenderTarget(16, 16, 8), ArgumentOutOfRangeError);
    Texture t(64, 32, TextureFormat::R8);
    EXPECT_EQ(t.TexelSize(), glm::vec4(1.0f / 64, 1.0f / 32, 64, 32));
    // Starts from an empty region, so that the result comes from the two calls below alone. They
    // cover x 4..6 with y 4..6, and x 10..15 with y 1..4. The enclosing box is x 4..15 and y 1..6,
    // which is 11 wide and 5 high.
    t.ClearDirty();
    t.ApplyRegion(4, 4, 2, 2);
    t.ApplyRegion(10, 1, 5, 3);
    int x, y, w, h;
    t.DirtyRegion(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{4, 1, 11, 5}));
    t.SetPixel(1, 2, {0.5f, 0, 0, 0});
    // An R8 texel holds 8 bits, so 0.5 cannot be stored exactly and one step of 1/255 is allowed.
    EXPECT_NEAR(t.GetPixel(1, 2).r, 0.5f, 1.0f / 255);
    EXPECT_THROW(t.SetPixel(64, 0, glm::vec4(1)), IndexOutOfRangeError);
}

}  // namespace
}  // namespace vesk::test
