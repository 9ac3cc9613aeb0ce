/*
 * Turns OBJ and STL files into an indexed triangle mesh. ReadMeshFile picks the reader by
 * extension and hands it the whole file as bytes; ReadStl then tells binary from ASCII by the
 * file's size. The two text readers share one scheme: ForEachLine feeds numbered lines to a
 * callback, Words splits them, and the callback returns false to stop at the first error.
 * Malformed input comes back as a result whose Error text is built by Fail, with Ok set only after
 * a complete read.
 */
#include "mesh/mesh_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace vesk {
namespace {

MeshFileResult Fail(const std::string& name, std::size_t line, const std::string& what) {
    MeshFileResult r;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on ":" + std::string.
    r.Error = name;
    if (line > 0) {
        r.Error += ':';
        r.Error += std::to_string(line);
    }
    r.Error += ": ";
    r.Error += what;
    return r;
}

/// Splits a line at spaces and tabs.
void Words(std::string_view line, std::vector<std::string_view>& out) {
    // The caller passes the same vector for each line, so its storage is reused. The words are
    // views into the text and stay valid only as long as that text does.
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > b) out.push_back(line.substr(b, i - b));
    }
}

/// A finite decimal number filling the whole word (the "C" locale's decimal point).
bool ParseFloat(std::string_view word, float& out) {
    // The length limit leaves room in buf for the terminator, which strtod needs and a string_view
    // does not supply.
    if (word.empty() || word.size() > 64) return false;
    char buf[65];
    std::memcpy(buf, word.data(), word.size());
    buf[word.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(buf, &end);
    // An end pointer short of the last character means trailing junk, as in "1.5x". The 3.0e38
    // limit lies below the largest float, so the narrowing cast cannot overflow to infinity.
    if (end != buf + word.size() || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 3.0e38)
        return false;
    out = static_cast<float>(v);
    return true;
}

// Reads a whole word as a decimal integer. Twenty characters hold a sign and the 19 digits of the
// largest long long; ERANGE catches values beyond it. The output may be written even when the
// result is false.
bool ParseInt(std::string_view word, long long& out) {
    if (word.empty() || word.size() > 20) return false;
    char buf[21];
    std::memcpy(buf, word.data(), word.size());
    buf[word.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(buf, &end, 10);
    return end == buf + word.size() && errno != ERANGE;
}

// Makes a word fit for an error message: cut to 40 characters, with unprintable ones shown as '?'.
// The cast is needed because isprint is undefined for negative char values.
std::string Quote(std::string_view w) {
    std::string s(w.substr(0, 40));
    for (char& c : s)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    return "'" + s + (w.size() > 40 ? "...'" : "'");
}

// Calls fn(line, number) with numbers from 1 until it returns false. The last line needs no
// newline: when none is found the line runs to the end, and pos then passes text.size() and ends
// the loop. Text ending in a newline yields one more, empty line.
template <class Fn>
void ForEachLine(const std::string& text, Fn&& fn) {
    std::size_t line = 0, pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        ++line;
        if (!fn(std::string_view(text).substr(pos, nl - pos), line)) return;
        pos = nl + 1;
    }
}

}  // namespace

// Reads only "v" and "f" lines; other keywords are skipped without error. Faces may refer only to
// vertices defined above them, because each reference is resolved as its line is read.
MeshFileResult ReadObj(const std::string& text, const std::string& name) {
    MeshFileResult r;
    MeshData& m = r.Mesh;
    std::vector<std::string_view> w;
    std::vector<std::uint32_t> face;
    MeshFileResult failure;
    bool failed = false;
    // Returns false so that a callback can write "return fail(...)" to record the error and stop
    // the line loop in one step.
    auto fail = [&](std::size_t line, const std::string& what) {
        failure = Fail(name, line, what);
        failed = true;
        return false;
    };
    ForEachLine(text, [&](std::string_view raw, std::size_t line) {
        const std::size_t hash = raw.find('#');
        Words(hash == std::string_view::npos ? raw : raw.substr(0, hash), w);
        if (w.empty()) return true;
        if (w[0] == "v") {
            // x y z, and an optional weight that positions do not use.
            if (w.size() < 4 || w.size() > 5) return fail(line, "a vertex needs 3 coordinates (\"v x y z\")");
            glm::vec3 p;
            for (int i = 0; i < 3; ++i)
                if (!ParseFloat(w[static_cast<std::size_t>(i) + 1], p[i]))
                    return fail(line, "vertex coordinate " + Quote(w[static_cast<std::size_t>(i) + 1]) +
                                          " is not a finite number");
            m.vertices.push_back(p);
        } else if (w[0] == "f") {
            if (w.size() < 4) return fail(line, "a face needs at least 3 vertices");
            face.clear();
            for (std::size_t i = 1; i < w.size(); ++i) {
                // Keeps the vertex number of forms such as "7/2/5"; without a slash, find gives
                // npos and the whole word is taken.
                const std::string_view ref = w[i].substr(0, w[i].find('/'));
                long long idx = 0;
                if (!ParseInt(ref, idx) || idx == 0)
                    return fail(line, "face vertex " + Quote(w[i]) + " does not start with a vertex number");
                const long long count = static_cast<long long>(m.vertices.size());
                // OBJ numbers count from 1, and negative ones count back from the latest vertex.
                // With 4 vertices so far, 1 becomes 0, 4 becomes 3 and -1 becomes 3, while 5 or -5
                // falls outside and is refused.
                const long long resolved = idx > 0 ? idx - 1 : count + idx;
                if (resolved < 0 || resolved >= count)
                    return fail(line, "face vertex " + Quote(w[i]) +
                                          " refers to a vertex that is not defined (" +
                                          std::to_string(count) + " so far)");
                face.push_back(static_cast<std::uint32_t>(resolved));
            }
            // Splits a polygon into a fan around its first corner: a quad 0 1 2 3 gives triangles
            // 0 1 2 and 0 2 3. This keeps the winding but suits convex faces only.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) {
                m.indices.push_back(face[0]);
                m.indices.push_back(face[i]);
                m.indices.push_back(face[i + 1]);
            }
        }
        return true;
    });
    if (failed) return failure;
    if (m.indices.empty()) return Fail(name, 0, "no faces (\"f\" lines) in the file");
    r.Ok = true;
    return r;
}

namespace {

MeshFileResult ReadAsciiStl(const std::string& text, const std::string& name) {
    MeshFileResult r;
    MeshData& m = r.Mesh;
    std::vector<std::string_view> w;
    MeshFileResult failure;
    bool failed = false, inFacet = false, inLoop = false, ended = false;
    int corners = 0;
    std::size_t facetLine = 0;
    auto fail = [&](std::size_t line, const std::string& what) {
        failure = Fail(name, line, what);
        failed = true;
        return false;
    };
    ForEachLine(text, [&](std::string_view raw, std::size_t line) {
        Words(raw, w);
        if (w.empty()) return true;
        const std::string_view k = w[0];
        if (line == 1 || ended) {
            // Some files hold several solids one after the other.
            if (k != "solid")
                return fail(line,
                            ended ? "text after \"endsolid\"" : "an ASCII STL file starts with \"solid\"");
            ended = false;
        } else if (k == "facet") {
            if (inFacet) return fail(line, "\"facet\" inside a facet (missing \"endfacet\")");
            inFacet = true;
            corners = 0;
            facetLine = line;
        } else if (k == "outer") {
            if (!inFacet || inLoop) return fail(line, "\"outer loop\" outside a facet");
            inLoop = true;
        } else if (k == "vertex") {
            if (!inLoop) return fail(line, "\"vertex\" outside \"outer loop\"");
            if (w.size() != 4) return fail(line, "a vertex needs 3 coordinates (\"vertex x y z\")");
            glm::vec3 p;
            for (int i = 0; i < 3; ++i)
                if (!ParseFloat(w[static_cast<std::size_t>(i) + 1], p[i]))
                    return fail(line, "vertex coordinate " + Quote(w[static_cast<std::size_t>(i) + 1]) +
                                          " is not a finite number");
            // The count restarts at "facet", not at "outer loop", so it covers the facet as a
            // whole.
            if (++corners > 3) return fail(line, "a facet has more than 3 vertices");
            // The index is taken before the push, so it names the vertex about to be added.
            // Corners are not merged: two facets give six vertices and indices 0 to 5, even along
            // a shared edge.
            m.indices.push_back(static_cast<std::uint32_t>(m.vertices.size()));
            m.vertices.push_back(p);
        } else if (k == "endloop") {
            if (!inLoop) return fail(line, "\"endloop\" without \"outer loop\"");
            inLoop = false;
        } else if (k == "endfacet") {
            if (!inFacet || inLoop) return fail(line, "\"endfacet\" without a complete facet");
            // Reported at the line that opened the facet, since that is where the incomplete block
            // begins.
            if (corners != 3)
                return fail(facetLine, "a facet has " + std::to_string(corners) + " vertices, not 3");
            inFacet = false;
        } else if (k == "endsolid") {
            if (inFacet) return fail(line, "\"endsolid\" inside a facet");
            ended = true;
        } else {
            return fail(line, "unknown keyword " + Quote(k));
        }
        return true;
    });
    if (failed) return failure;
    if (inFacet) return Fail(name, facetLine, "the file ends inside this facet");
    if (m.indices.empty()) return Fail(name, 0, "no facets in the file");
    r.Ok = true;
    return r;
}

}  // namespace

MeshFileResult ReadStl(const std::string& bytes, const std::string& name) {
    // Assembles a little-endian value from the highest byte down, so the result does not depend on
    // the machine's byte order: bytes 2C 01 00 00 give 300. The caller must make sure that four
    // bytes exist at the offset.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // Binary files may also start with "solid": the announced size decides.
    if (bytes.size() >= 84) {
        const std::uint64_t count = u32(80);
        // An 80-byte header and a 4-byte count precede 50 bytes per triangle, so 2 triangles need
        // exactly 184 bytes. The 64-bit arithmetic cannot overflow for a 32-bit count, and the
        // match ties the reserves below to the real file size.
        if (84 + 50 * count == bytes.size()) {
            MeshFileResult r;
            if (count == 0) return Fail(name, 0, "binary STL with no triangles");
            r.Mesh.vertices.reserve(count * 3);
            r.Mesh.indices.reserve(count * 3);
            for (std::uint64_t t = 0; t < count; ++t) {
                // Each 50-byte record holds a 12-byte normal, three corners of 12 bytes and 2
                // closing bytes; the normal and the closing bytes are not read.
                const std::size_t at = 84 + 50 * t + 12;  // after the facet normal
                for (std::size_t c = 0; c < 3; ++c) {
                    glm::vec3 p;
                    for (std::size_t i = 0; i < 3; ++i) {
                        const std::uint32_t raw = u32(at + c * 12 + i * 4);
                        float f;
                        // Copies the bits into a float; a plain cast would convert the integer's
                        // value instead.
                        std::memcpy(&f, &raw, sizeof f);
                        if (!std::isfinite(f))
                            return Fail(name, 0,
                                        "binary STL: triangle " + std::to_string(t + 1) +
                                            " has a coordinate that is not a finite number");
                        p[static_cast<int>(i)] = f;
                    }
                    r.Mesh.indices.push_back(static_cast<std::uint32_t>(r.Mesh.vertices.size()));
                    r.Mesh.vertices.push_back(p);
                }
            }
            r.Ok = true;
            return r;
        }
    }
    // Reached only when the size does not fit a binary file. compare also copes with fewer than 5
    // bytes, which simply do not match.
    if (bytes.compare(0, 5, "solid") == 0) return ReadAsciiStl(bytes, name);
    // Must come before the last message, which reads the count at byte 80.
    if (bytes.size() < 84)
        return Fail(
            name, 0,
            "too short for a binary STL file (" + std::to_string(bytes.size()) + " bytes) and not ASCII STL");
    return Fail(name, 0,
                "binary STL announces " + std::to_string(u32(80)) + " triangles (" +
                    std::to_string(84 + 50 * static_cast<std::uint64_t>(u32(80))) +
                    " bytes) but the file has " + std::to_string(bytes.size()) + " bytes");
}

MeshFileResult ReadMeshFile(const std::string& path) {
    std::string ext;
    const std::size_t dot = path.find_last_of('.');
    // The slash test ignores a dot in a folder name: "a.b/mesh" has no extension and is refused.
    // Letter case does not matter, so "X.OBJ" is accepted.
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos)
        for (char c : path.substr(dot + 1))
            ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != "obj" && ext != "stl")
        return Fail(path, 0, "unknown mesh format (the name must end in .obj or .stl)");
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, so it is caught first. With the
    // error code the call does not throw; a missing path gives false and is reported by the open
    // below.
    if (std::filesystem::is_directory(path, ec)) return Fail(path, 0, "is a folder, not a mesh file");
    // Binary mode keeps the bytes unchanged, which the exact size test in ReadStl relies on.
    // Carriage returns in text files are dropped by Words.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, 0, std::string("cannot open: ") + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file is not a read error here; it goes on as an empty string, and the chosen reader
    // reports it.
    if (in.bad()) return Fail(path, 0, "cannot read the file");
    const std::string bytes = ss.str();
    return ext == "obj" ? ReadObj(bytes, path) : ReadStl(bytes, path);
}

}  // namespace vesk
