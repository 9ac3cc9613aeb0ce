#pragma once
// Cuts a mesh into horizontal layers (world y) of outline loops and previews them. As a scene
// component it converts its entity's render mesh when started and answers four development keys:
// P prints the last cut on the scene's Printer3d, T (held) shows the debug view, M welds, R (held)
// cuts. The cut itself is a plain static function, which the vesk-slice tool uses without a scene.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "core/vesk_component.h"
#include "mesh/slice_data.h"
#include "mesh/triangular_mesh.h"

namespace vesk {

class Mesh;

class MeshSliceExtractor final : public VeskComponent {
    VESK_COMPONENT(MeshSliceExtractor)
public:
    /// Where a triangle meets a layer plane: two (edge, world point) pairs, ordered so that the
    /// segment from the first to the second, crossed with the outward normal, points up.
    struct TriangleData {
        std::array<std::pair<const Edge*, glm::vec3>, 2> Intersections{};
    };
    /// A mesh placed in the world: the cut works in world space.
    struct Placement {
        glm::mat4 LocalToWorld{1.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    float VertexMergeThreshold = 0.01f;
    float SliceHeight = 0.1f;

    MeshSliceExtractor() = default;
    /// A clone keeps the settings and the source mesh; it converts the mesh again when started.
    MeshSliceExtractor(const MeshSliceExtractor& other)
        : VeskComponent(other),
          VertexMergeThreshold(other.VertexMergeThreshold),
          SliceHeight(other.SliceHeight),
          _mesh(other._mesh) {}

    void OnStart() override;
    void OnUpdate() override;

    /// Layers from the lowest vertex + 0.001 to the highest - 0.001, SliceHeight apart.
    /// ArgumentOutOfRangeError ("SliceHeight") for a height that is not above 0 (or too small to
    /// advance from the lowest layer); AssertionFailedError "lowestHeight < highestHeight" for a
    /// mesh flatter than 0.002. Each triangle that meets a layer adds one directed segment (and a
    /// black debug line while debug drawing is on).
    static std::vector<SliceData> Cut(const TriangularMesh& mesh, const Placement& placement,
                                      float sliceHeight);
    /// `corners` are the triangle's vertices in world space, in its vertex order. A vertex exactly
    /// on the plane counts as above it, so a triangle meets the plane on 0 or 2 edges.
    static bool CheckIntersection(float height, const Triangle& triangle,
                                  const std::array<glm::vec3, 3>& corners, TriangleData& data);
    /// With the entity's transform.
    bool CheckIntersection(float height, const Triangle& triangle, TriangleData& data) const;

    /// The key actions, callable without keys.
    void Cut();
    void Weld();
    void DrawDebugView() const;

    /// The mesh to convert when started (the entity's MeshRenderer's mesh when unset).
    void SetSourceMesh(const Mesh* mesh) { _mesh = mesh; }
    const TriangularMesh* ConvertedMesh() const { return _convertedMesh.get(); }
    /// The last cut (empty before the first); a print keeps the cut it was given.
    const std::shared_ptr<const std::vector<SliceData>>& Slices() const { return _slices; }
    Placement CurrentPlacement() const;

private:
    const Mesh* _mesh = nullptr;
    std::unique_ptr<TriangularMesh> _convertedMesh;
    std::shared_ptr<const std::vector<SliceData>> _slices;
};

}  // namespace vesk
