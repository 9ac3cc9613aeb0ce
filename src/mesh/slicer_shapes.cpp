/*
 * Supplies the slicer's meshes by name. Make checks the name against Names, builds the torus
 * itself and leaves the other shapes to MeshGenerators, copying the generated data out.
 */
#include "mesh/slicer_shapes.h"

#include <cmath>

#include "platform/render/mesh_generators.h"

namespace vesk {

const std::vector<std::string>& SlicerShapes::Names() {
    static const std::vector<std::string> names = {"cube", "sphere", "capsule", "cylinder",
                                                   "cone", "gem",    "coin",    "torus"};
    return names;
}

// Appends to whatever `m` holds: `base` shifts the new indices past the vertices already there, so
// clearing is the caller's task.
void SlicerShapes::Torus(MeshData& m, float major, float minor, int segments, int sides) {
    constexpr float kTwoPi = 6.28318530718f;
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float u = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j < sides; ++j) {
            const float v = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
            const glm::vec3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            m.vertices.push_back(glm::vec3(std::cos(u) * major, 0, std::sin(u) * major) + n * minor);
            m.normals.push_back(n);
        }
    }
    // Wraps both indices so the last ring and side join the first. With 32 segments and 16 sides,
    // at(32, 0) gives base + 0, not base + 512.
    auto at = [&](int i, int j) {
        return base + static_cast<std::uint32_t>((i % segments) * sides + (j % sides));
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
    m.Version++;
}

bool SlicerShapes::Make(std::string_view name, MeshData& out, std::string* error) {
    bool known = false;
    for (const std::string& n : Names()) known = known || n == name;
    if (!known) {
        if (error) {
            *error = "unknown mesh '" + std::string(name) + "' (meshes:";
            for (const std::string& n : Names()) *error += " " + n;
            *error += ")";
        }
        return false;
    }
    // Torus only appends, so old contents must go first. It also means a generator failure below
    // leaves `out` empty.
    out.Clear();
    if (name == "torus") {
        Torus(out);
        return true;
    }
    Mesh mesh;
    if (!MeshGenerators::Generate(name, MeshParams(), mesh, error)) return false;
    out = mesh.Data();
    return true;
}

}  // namespace vesk
