/*
 * Builds parametric shapes as indexed triangles and offers them by name. Generate() clears the
 * target, reads and checks the parameters, calls one shape function and ends with Apply(), which
 * validates the result and marks it changed. The shape functions themselves only append, so
 * several can be called on one MeshData to combine shapes. They add corners through Vertex() and
 * triangles through Tri(), which settles the winding from an outward direction, so the shapes need
 * not order their corners for facing.
 */
#include "platform/render/mesh_generators.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/anim/creature.h"

namespace vesk {
namespace {
constexpr float kPi = glm::pi<float>();

// Pushes to the four streams together, which keeps their lengths equal as Mesh::Apply() demands.
// The returned index is right for a mesh that already holds other shapes.
std::uint32_t Vertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                     const glm::vec4& c = glm::vec4(1.0f)) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    m.colors.push_back(c);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A triangle whose front is the side `outward` points to.
void Tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    // The winding is chosen so that the cross product points along `outward`. For a = (0,0,0), b =
    // (1,0,0), c = (0,0,1) it is (0,-1,0); with outward (0,1,0) the dot product is -1, so b and c
    // swap. Only the sign counts, so `outward` need not have unit length.
    const glm::vec3 f = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(f, outward) < 0) std::swap(b, c);
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// The corners must run around the edge in order, either way round, because the split follows the
// a-c diagonal.
void Quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
          const glm::vec3& outward) {
    Tri(m, a, b, c, outward);
    Tri(m, a, c, d, outward);
}

// A ring of `segments` flat faces plus caps, between heights y0 and y1 with radii r0 and r1.
void Frustum(MeshData& m, float r0, float r1, float y0, float y1, int segments, bool cap0, bool cap1) {
    // Tilts the side normals by the change in radius over the height: 0 for a cylinder, and 0.5
    // for a cone of radius 0.5 and height 1, whose normals lean upward. The two heights must
    // differ.
    const float slope = (r0 - r1) / (y1 - y0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0, slope, 0)),
                        n1 = glm::normalize(d1 + glm::vec3(0, slope, 0));
        const float u0 = static_cast<float>(i) / static_cast<float>(segments),
                    u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each segment adds its own four corners, but the normals depend only on the angle, so
        // neighbouring segments agree along their common edge and the shading runs smoothly across
        // it. Separate corners also let u end at 1 without wrapping back to 0.
        const std::uint32_t a = Vertex(m, d0 * r0 + glm::vec3(0, y0, 0), n0, {u0, 0});
        const std::uint32_t b = Vertex(m, d1 * r0 + glm::vec3(0, y0, 0), n1, {u1, 0});
        const std::uint32_t c = Vertex(m, d1 * r1 + glm::vec3(0, y1, 0), n1, {u1, 1});
        const std::uint32_t d = Vertex(m, d0 * r1 + glm::vec3(0, y1, 0), n0, {u0, 1});
        const glm::vec3 out = (d0 + d1) * 0.5f;
        // With r1 = 0 corners c and d meet at the tip, and the second triangle of a quad would
        // have no area.
        if (r1 > 0)
            Quad(m, a, b, c, d, out);
        else
            Tri(m, a, b, c, out);
    }
    // Caps have their own rim vertices because their normal points along the axis, while the
    // side's rim normals point outward. `dir` gives both the normal and the facing.
    auto cap = [&](float r, float y, float dir) {
        const std::uint32_t center = Vertex(m, {0, y, 0}, {0, dir, 0}, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            const std::uint32_t a = Vertex(m, {std::cos(a0) * r, y, std::sin(a0) * r}, {0, dir, 0},
                                           {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)});
            const std::uint32_t b = Vertex(m, {std::cos(a1) * r, y, std::sin(a1) * r}, {0, dir, 0},
                                           {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)});
            Tri(m, center, a, b, {0, dir, 0});
        }
    };
    if (cap0 && r0 > 0) cap(r0, y0, -1);
    if (cap1 && r1 > 0) cap(r1, y1, 1);
}

// Returns false so that a check can report and fail within one expression.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}
}  // namespace

void MeshGenerators::Box(MeshData& m, const glm::vec3& center, const glm::vec3& size,
                         const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Every face gets four vertices of its own, 24 per box, so that normals stay flat and edges
    // stay sharp.
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // u is the Y axis except on the top and bottom faces, where it would be parallel to n and
        // this cross product would vanish.
        const glm::vec3 v = glm::cross(n, u);
        // n * h keeps only the half size along the face's axis. For size (2,4,6), h is (1,2,3), so
        // the +X face sits 1 from the center and spans 2 and 3 to either side.
        const glm::vec3 c = center + n * h;
        const glm::vec3 du = u * h, dv = v * h;
        const std::uint32_t a = Vertex(m, c - du - dv, n, {0, 0}, color);
        const std::uint32_t b = Vertex(m, c + du - dv, n, {1, 0}, color);
        const std::uint32_t cc = Vertex(m, c + du + dv, n, {1, 1}, color);
        const std::uint32_t d = Vertex(m, c - du + dv, n, {0, 1}, color);
        Quad(m, a, b, cc, d, n);
    }
}

void MeshGenerators::Cube(MeshData& m, float size) {
    Box(m, glm::vec3(0), glm::vec3(size), glm::vec4(1));
}

void MeshGenerators::Ellipsoid(MeshData& m, const glm::vec3& center, const glm::vec3& radii, int segments,
                               int rings, const glm::vec4& color) {
    // Indices are offset by the vertices already present, so the shape can be added to a filled
    // mesh.
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * kPi;  // 0 at the top
        // One column more than there are segments: the first and last share positions, but have u
        // = 0 and u = 1, so the texture closes without a smeared strip.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float th = u * 2 * kPi;
            const glm::vec3 d(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            // Dividing by the radii gives the true surface normal of a stretched sphere; d alone
            // would be right only for equal radii. No radius may be 0.
            Vertex(m, center + d * radii, glm::normalize(d / radii), {u, 1 - v}, color);
        }
    }
    // The grid is stored row by row. With 24 segments a row has 25 vertices, so from base 0 the
    // cell r = 1, s = 2 has corners 27, 28, 53 and 52.
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
            const glm::vec3 out = m.vertices[a] + m.vertices[c] - 2.0f * center;
            // In the first band a and b both lie on the top pole, and in the last one c and d lie
            // on the bottom pole, so one triangle of the cell is skipped there. 24 segments and 16
            // rings give 720 triangles. A single ring would give none; Generate() asks for at
            // least 2.
            if (r > 0) Tri(m, a, b, c, out);
            if (r < rings - 1) Tri(m, a, c, d, out);
        }
}

void MeshGenerators::Sphere(MeshData& m, float diameter, int segments, int rings) {
    Ellipsoid(m, glm::vec3(0), glm::vec3(diameter * 0.5f), segments, rings, glm::vec4(1));
}

void MeshGenerators::Capsule(MeshData& m, float radius, float height, int segments, int rings) {
    // Half the length of the straight side: radius 0.5 and height 2 give 0.5. A height below the
    // diameter clamps to 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    // Rows: the top hemisphere (rings + 1 rows), then the bottom one, joined by the side band.
    const int rowsPerCap = rings + 1;
    // Both hemispheres include an equator row, one at +half and one at -half. With 8 rings that
    // makes 9 rows each, and the band between rows 8 and 9 is the straight side.
    for (int cap = 0; cap < 2; ++cap) {
        for (int r = 0; r < rowsPerCap; ++r) {
            const float t = static_cast<float>(r) / static_cast<float>(rings);
            const float phi = cap == 0 ? t * kPi * 0.5f : kPi * 0.5f + t * kPi * 0.5f;
            const float yOff = cap == 0 ? half : -half;
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float th = u * 2 * kPi;
                const glm::vec3 d(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
                // The two equator rows share the same horizontal normals, which keeps the side
                // shaded straight. v follows the height: at radius 0.5 and height 2 the top pole
                // gets 0.5 + 1 / 2 = 1 and the bottom one 0.
                Vertex(m, d * radius + glm::vec3(0, yOff, 0), d, {u, 0.5f + (d.y * radius + yOff) / height});
            }
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    const int totalRows = 2 * rowsPerCap;
    for (int r = 0; r < totalRows - 1; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + 1, c = a + row + 1, d = a + row;
            glm::vec3 out = (m.vertices[a] + m.vertices[c]) * 0.5f;
            // Measures y from the center of the nearer hemisphere, and as 0 along the straight
            // side, so `out` points away from the surface. With half = 0.5, a y of 0.8 becomes 0.3
            // and one of 0.2 becomes 0.
            out.y = out.y > half ? out.y - half : (out.y < -half ? out.y + half : 0.0f);
            if (r > 0) Tri(m, a, b, c, out);
            if (r < totalRows - 2) Tri(m, a, c, d, out);
        }
}

void MeshGenerators::Cylinder(MeshData& m, float radius, float height, int segments) {
    Frustum(m, radius, radius, -height * 0.5f, height * 0.5f, segments, true, true);
}

// A top radius of 0 selects the single-triangle sides in Frustum(), and the tip needs no cap.
void MeshGenerators::Cone(MeshData& m, float radius, float height, int segments) {
    Frustum(m, radius, 0.0f, -height * 0.5f, height * 0.5f, segments, true, false);
}

void MeshGenerators::Gem(MeshData& m, float radius, float height) {
    const glm::vec3 top(0, height * 0.5f, 0), bottom(0, -height * 0.5f, 0);
    const glm::vec3 ring[4] = {{radius, 0, 0}, {0, 0, radius}, {-radius, 0, 0}, {0, 0, -radius}};
    // Four ring edges times two tips make eight facets, each with three vertices of its own so
    // that it is shaded flat.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = ring[i], b = ring[(i + 1) % 4];
        for (const glm::vec3& tip : {top, bottom}) {
            const glm::vec3 n = glm::normalize(glm::cross(b - a, tip - a)) * (tip.y > 0 ? 1.0f : -1.0f);
            const glm::vec3 out = (a + b + tip) / 3.0f;
            // This test decides the final sign. For the first upper facet the cross product points
            // inward, so it is negated here. The facet's centroid serves as the outward direction
            // because the gem is centered on the origin.
            const glm::vec3 fn = glm::dot(n, out) < 0 ? -n : n;
            const std::uint32_t ia = Vertex(m, a, fn, {0, 0.5f}), ib = Vertex(m, b, fn, {1, 0.5f}),
                                it = Vertex(m, tip, fn, {0.5f, tip.y > 0 ? 1.0f : 0.0f});
            Tri(m, ia, ib, it, out);
        }
    }
}

void MeshGenerators::Coin(MeshData& m, float radius, float thickness, int segments) {
    Frustum(m, radius, radius, -thickness * 0.5f, thickness * 0.5f, segments, true, true);
}

void MeshGenerators::Plane(MeshData& m, float width, float depth, int divisions) {
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    const int n = divisions + 1;
    // Cells share their corners, so a grid has (divisions + 1) squared vertices. Width 10 with 2
    // divisions puts the columns at -5, 0 and 5.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(divisions),
                        v = static_cast<float>(z) / static_cast<float>(divisions);
            Vertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < divisions; ++z)
        for (int x = 0; x < divisions; ++x) {
            // With 2 divisions a row has 3 vertices, so the cell x = 1, z = 1 from base 0 uses
            // corners 4, 5, 8 and 7.
            const std::uint32_t a = base + static_cast<std::uint32_t>(z * n + x);
            Quad(m, a, a + 1, a + 1 + static_cast<std::uint32_t>(n), a + static_cast<std::uint32_t>(n),
                 {0, 1, 0});
        }
}

void MeshGenerators::Ring(MeshData& m, float inner, float outer, int segments) {
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    // Vertices come in inner and outer pairs, and the first pair is repeated at the end with u = 1
    // to close the texture.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        Vertex(m, d * inner, {0, 1, 0}, {u, 0});
        Vertex(m, d * outer, {0, 1, 0}, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = base + static_cast<std::uint32_t>(2 * i);
        // a + 3 comes before a + 2 to keep the corners in order around the quad.
        Quad(m, a, a + 1, a + 3, a + 2, {0, 1, 0});
    }
}

void MeshGenerators::Circle(MeshData& m, float radius, int segments) {
    const std::uint32_t center = Vertex(m, {0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vertex(m, {std::cos(a) * radius, 0, std::sin(a) * radius}, {0, 1, 0},
               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim has segments + 1 vertices, so the last triangle needs no wrap: with 32 segments it
    // uses center + 32 and center + 33.
    for (int i = 0; i < segments; ++i)
        Tri(m, center, center + 1 + static_cast<std::uint32_t>(i), center + 2 + static_cast<std::uint32_t>(i),
            {0, 1, 0});
}

bool MeshGenerators::Generate(std::string_view g, const MeshParams& p, Mesh& out, std::string* error) {
    // Clearing comes before the checks, so a false return leaves the mesh empty, not with its
    // former shape.
    out.Clear();
    // A reused mesh may have been set to lines, which would make the triangle indices be read in
    // pairs.
    out.Topology = MeshTopology::Triangles;
    MeshData& m = out.Data();
    // Written as v > 0 so that NaN is refused along with zero and negative values.
    auto size = [&](const char* name, float def, float& v) {
        v = p.Get(name, def);
        return v > 0 || Fail(error, std::string(g) + ": " + name + " must be positive");
    };
    // Fractions are cut off before the range check, so 3.9 counts as 3 and 2.9 fails a minimum of
    // 3. The upper limit bounds the mesh: a plane with 512 divisions already has 263169 vertices.
    auto count = [&](const char* name, int def, int least, int& v) {
        v = static_cast<int>(p.Get(name, static_cast<float>(def)));
        return (v >= least && v <= 512) ||
               Fail(error, std::string(g) + ": " + name + " must be " + std::to_string(least) + "..512");
    };
    float a = 0, b = 0;
    int s = 0, r = 0;
    if (g == "cube") {
        if (!size("size", 1, a)) return false;
        Cube(m, a);
    } else if (g == "sphere") {
        // The chain stops at the first failed check, so the error names the first bad parameter.
        if (!size("diameter", 1, a) || !count("segments", 24, 3, s) || !count("rings", 16, 2, r))
            return false;
        Sphere(m, a, s, r);
    } else if (g == "capsule") {
        if (!size("radius", 0.5f, a) || !size("height", 2, b) || !count("segments", 16, 3, s) ||
            !count("rings", 8, 1, r))
            return false;
        // The height is raised to at least the diameter: radius 1.5 with height 2 becomes height
        // 3, a sphere.
        Capsule(m, a, std::max(b, 2 * a), s, r);
    } else if (g == "cylinder") {
        if (!size("radius", 0.5f, a) || !size("height", 2, b) || !count("segments", 24, 3, s)) return false;
        Cylinder(m, a, b, s);
    } else if (g == "cone") {
        if (!size("radius", 0.5f, a) || !size("height", 1, b) || !count("segments", 24, 3, s)) return false;
        Cone(m, a, b, s);
    } else if (g == "gem") {
        if (!size("radius", 0.5f, a) || !size("height", 1, b)) return false;
        Gem(m, a, b);
    } else if (g == "coin") {
        if (!size("radius", 0.5f, a) || !size("thickness", 0.1f, b) || !count("segments", 24, 3, s))
            return false;
        Coin(m, a, b, s);
    } else if (g == "plane") {
        if (!size("width", 10, a) || !size("depth", 10, b) || !count("divisions", 1, 1, s)) return false;
        Plane(m, a, b, s);
    } else if (g == "ring") {
        if (!size("inner", 0.9f, a) || !size("outer", 1, b) || !count("segments", 48, 3, s)) return false;
        // Equal radii would give only quads without area.
        if (a >= b) return Fail(error, "ring: inner must be smaller than outer");
        Ring(m, a, b, s);
    } else if (g == "circle") {
        if (!size("radius", 1, a) || !count("segments", 32, 3, s)) return false;
        Circle(m, a, s);
    } else if (g == "creature") {
        if (!size("scale", 1, a)) return false;
        const CreatureKind* kind = Creatures::Find(p.Kind.empty() ? "Walker" : p.Kind);
        if (!kind) return Fail(error, "creature: no kind named " + p.Kind);
        Creatures::BuildBody(*kind, a, out);
    } else {
        return Fail(error, "no mesh generator named " + std::string(g));
    }
    // Validates the streams and bumps Version, without which the new shape would not be uploaded.
    out.Apply();
    return true;
}

std::unique_ptr<Mesh> MeshGenerators::Create(std::string_view generator, const MeshParams& params,
                                             std::string* error) {
    auto mesh = std::make_unique<Mesh>(std::string(generator));
    // On failure the unfinished mesh is destroyed with its pointer, and the caller gets null plus
    // the error text.
    if (!Generate(generator, params, *mesh, error)) return nullptr;
    return mesh;
}

// These names must be kept in step by hand with the branches in Generate().
std::vector<std::string> MeshGenerators::Names() {
    return {"cube", "sphere", "capsule", "cylinder", "cone",    "gem",
            "coin", "plane",  "ring",    "circle",   "creature"};
}

}  // namespace vesk
