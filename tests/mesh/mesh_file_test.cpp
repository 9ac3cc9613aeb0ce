/*
 * Feeds the OBJ and STL readers small files built in memory and checks the triangles they give or
 * the error they report. A bad file must give a false result whose text starts with the file name
 * and, where one applies, the line. Errors are compared with `rfind(expected, 0) == 0`, which
 * matches only at the start, so a case may leave out the end of a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "mesh/mesh_file.h"

namespace vesk::test {
namespace {

// Lays out a binary STL: 80 header bytes, a 4-byte triangle count, then 50 bytes per triangle (12
// normal, 36 corners, 2 attribute). One triangle makes 84 + 50 = 134 bytes. Corners are taken in
// threes, and a remainder is dropped by the division. The header must fit in 80 characters, since
// the copy does not check it.
std::string BinaryStl(const std::vector<glm::vec3>& corners, const char* header = "binary") {
    std::string b(80, '\0');
    std::memcpy(b.data(), header, std::strlen(header));
    const std::uint32_t n = static_cast<std::uint32_t>(corners.size() / 3);
    b.append(reinterpret_cast<const char*>(&n), 4);
    for (std::uint32_t t = 0; t < n; ++t) {
        b.append(12, '\0');  // the facet normal, which readers ignore
        for (int c = 0; c < 3; ++c)
            b.append(reinterpret_cast<const char*>(&corners[t * 3 + static_cast<std::uint32_t>(c)]), 12);
        b.append(2, '\0');
    }
    return b;
}

TEST(MeshFile, ObjFacesBecomeTrianglesAndOtherStatementsAreSkipped) {
    const std::string obj =
        "# a quad and a triangle\n"
        "mtllib x.mtl\no thing\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0 1.0\n"
        "vt 0 0\nvn 0 0 1\ns off\n"
        "f 1/1/1 2/1/1 3/1/1 4/1/1\n"
        "f -1//1 -2//1 -3//1   # counted back from the last vertex\n";
    MeshFileResult r = ReadObj(obj, "quad.obj");
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Mesh.vertices.size(), 4u);
    // The quad is split as a fan from its first corner: 0 1 2 and 0 2 3. With four vertices
    // defined, -1 -2 -3 become 3 2 1.
    EXPECT_EQ(r.Mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 3, 2, 1}));
}

TEST(MeshFile, BadObjLinesAreNamedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0\n", "m.obj:2: a vertex needs 3 coordinates"},
        {"v 0 0 0\nv 1 x 0\n", "m.obj:2: vertex coordinate 'x' is not a finite number"},
        {"v 0 0 nan\n", "m.obj:1: vertex coordinate 'nan'"},
        {"v 1e99 0 0\n", "m.obj:1: vertex coordinate '1e99'"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "m.obj:4: a face needs at least 3 vertices"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 1 2 4\n",
         "m.obj:5: face vertex '4' refers to a vertex that is not defined (3 so far)"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "m.obj:4: face vertex '0' does not start"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "m.obj:4: face vertex '-4' refers"},
        {"v 0 0 0\n", "m.obj: no faces"},
    };
    for (const Case& c : cases) {
        MeshFileResult r = ReadObj(c.text, "m.obj");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Error.rfind(c.error, 0), 0u) << r.Error;
    }
}

TEST(MeshFile, StlReadsBinaryEvenWithASolidHeaderAndAscii) {
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    // The second header opens with the word that starts an ASCII file, so that word alone must not
    // decide the format.
    for (const char* header : {"binary", "solid looks like text"}) {
        MeshFileResult r = ReadStl(BinaryStl(tri, header), "b.stl");
        ASSERT_TRUE(r) << r.Error;
        // Corners are expected in file order, neither merged nor sorted.
        EXPECT_EQ(r.Mesh.vertices, tri);
        EXPECT_EQ(r.Mesh.indices.size(), 6u);
    }
    const std::string ascii =
        "solid t\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n"
        "      vertex 0 1 0\n    endloop\n  endfacet\nendsolid t\n";
    MeshFileResult r = ReadStl(ascii, "a.stl");
    ASSERT_TRUE(r) << r.Error;
    EXPECT_EQ(r.Mesh.vertices.size(), 3u);
}

TEST(MeshFile, BadStlFilesSayWhatIsWrongAndWhere) {
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::string truncated = BinaryStl(tri);
    // Cuts 134 bytes to 124: header and count are still whole, so the error can set the announced
    // size against the real one.
    truncated.resize(truncated.size() - 10);
    std::string nonFinite = BinaryStl({{0, 0, 0}, {INFINITY, 0, 0}, {0, 1, 0}});
    struct Case {
        std::string bytes;
        const char* error;
    };
    // Facets that are incomplete or have too few corners are reported at the line that opened
    // them, here 2, while a bad vertex is reported at its own line.
    const Case cases[] = {
        {truncated, "s.stl: binary STL announces 1 triangles (134 bytes) but the file has 124 bytes"},
        {nonFinite, "s.stl: binary STL: triangle 1 has a coordinate that is not a finite number"},
        {"tiny", "s.stl: too short"},
        {"solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0\n", "s.stl:4: a vertex needs 3 coordinates"},
        {"solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n",
         "s.stl:2: a facet has 2 vertices, not 3"},
        {"solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n",
         "s.stl:2: the file ends inside this facet"},
        {"solid x\nbogus\n", "s.stl:2: unknown keyword 'bogus'"},
    };
    for (const Case& c : cases) {
        MeshFileResult r = ReadStl(c.bytes, "s.stl");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Error.rfind(c.error, 0), 0u) << r.Error;
    }
}

TEST(MeshFile, FilesAreChosenByExtensionAndMissingOnesNamed) {
    EXPECT_EQ(ReadMeshFile("/nonexistent/x.obj").Error.rfind("/nonexistent/x.obj: cannot open", 0), 0u);
    // The extension is refused without the file having to exist.
    EXPECT_EQ(ReadMeshFile("model.ply").Error.rfind("model.ply: unknown mesh format", 0), 0u);
    // A folder with no extension: just the leading path is checked, not the reason given.
    EXPECT_EQ(ReadMeshFile("/tmp").Error.rfind("/tmp: ", 0), 0u);
}

}  // namespace
}  // namespace vesk::test
