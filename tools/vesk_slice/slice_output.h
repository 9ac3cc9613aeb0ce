#pragma once
// What vesk-slice writes: one SVG per layer (the layer seen from above) and summary.json.
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "mesh/slice_data.h"
#include "mesh/triangular_mesh.h"

namespace vesk {

struct SliceOutput {
    std::string SourceFile;
    float LayerHeight = 0;
    bool Welded = false;
    MeshTopologyReport Topology;
    std::size_t Triangles = 0;
};

/// "layer_0000.svg" ... numbered from 0, bottom up.
std::string LayerFileName(std::size_t index);
/// An SVG of the layer's loops in x (right) and z (down), over the given x-z bounds.
std::string LayerSvg(const SliceData& slice, const glm::vec2& min, const glm::vec2& max);
/// {file, layerHeight, welded, triangles, openEdges, nonManifoldEdges, misorientedEdges,
///  layers: [{height, svg, loops: [{points: [[x, y, z], ...], length, closed}]}]}.
nlohmann::json SummaryJson(const SliceOutput& info, const std::vector<SliceData>& slices);
/// Writes every layer's SVG and summary.json into `dir` (made if missing); false with `error`.
bool WriteSliceOutput(const std::filesystem::path& dir, const SliceOutput& info,
                      const std::vector<SliceData>& slices, std::string& error);

}  // namespace vesk
