/*
 * Turns sliced mesh layers into one SVG drawing per layer plus a JSON summary. WriteSliceOutput
 * drives it: it makes the folder, gathers x-z bounds over the nodes of all slices, writes each
 * drawing, then writes the summary. The drawing and summary builders both follow each loop through
 * WalkLoop from the start held in LineSegmentMapping, and LayerFileName ties a summary entry to
 * its drawing by slice index.
 */
#include "slice_output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

namespace vesk {
namespace {

const char* const kLoopColors[] = {"#d62728", "#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e", "#17becf"};

// Keeps five significant digits, so 436.3636 becomes "436.36"; large values switch to exponent
// form, which SVG also accepts.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.5g", static_cast<double>(v));
    return b;
}

}  // namespace

std::string LayerFileName(std::size_t index) {
    char b[32];
    std::snprintf(b, sizeof b, "layer_%04zu.svg", index);
    return b;
}

std::string LayerSvg(const SliceData& slice, const glm::vec2& min, const glm::vec2& max) {
    // The floor keeps the height ratio below from becoming 0/0 when the bounds collapse to a
    // point.
    const glm::vec2 size = glm::max(max - min, glm::vec2(1e-6f));
    const float margin = std::max(size.x, size.y) * 0.05f;
    const float stroke = std::max(size.x, size.y) / 400.0f;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + Num(min.x - margin) + " " +
                    Num(min.y - margin) + " " + Num(size.x + 2 * margin) + " " + Num(size.y + 2 * margin) +
                    "\" width=\"800\" height=\"" +
                    Num(800.0f * (size.y + 2 * margin) / (size.x + 2 * margin)) +
                    "\">\n<title>layer at y = " + Num(slice.Height) + "</title>\n";
    LoopWalk walk;
    for (const auto& [mark, start] : slice.LineSegmentMapping) {
        WalkLoop(start, walk);
        // A polygon joins its last point back to the first; a polyline leaves an open loop visibly
        // open.
        s += walk.Closed ? "<polygon" : "<polyline";
        s += " fill=\"none\" stroke=\"";
        // The modulo keeps the index in range, so colours repeat: mark 7 takes the second one.
        s += kLoopColors[static_cast<std::size_t>(mark) % std::size(kLoopColors)];
        s += "\" stroke-width=\"" + Num(stroke) + "\" points=\"";
        for (const glm::vec3& p : walk.Points) s += Num(p.x) + "," + Num(p.z) + " ";
        s += "\"/>\n";
    }
    s += "</svg>\n";
    return s;
}

nlohmann::json SummaryJson(const SliceOutput& info, const std::vector<SliceData>& slices) {
    nlohmann::json j;
    j["file"] = info.SourceFile;
    j["layerHeight"] = info.LayerHeight;
    j["welded"] = info.Welded;
    j["triangles"] = info.Triangles;
    j["openEdges"] = info.Topology.OpenEdges;
    j["nonManifoldEdges"] = info.Topology.NonManifoldEdges;
    j["misorientedEdges"] = info.Topology.MisorientedEdges;
    nlohmann::json layers = nlohmann::json::array();
    LoopWalk walk;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        nlohmann::json loops = nlohmann::json::array();
        for (const auto& [mark, start] : slices[i].LineSegmentMapping) {
            WalkLoop(start, walk);
            nlohmann::json points = nlohmann::json::array();
            for (const glm::vec3& p : walk.Points) points.push_back({p.x, p.y, p.z});
            loops.push_back(
                {{"points", std::move(points)}, {"length", walk.Length}, {"closed", walk.Closed}});
        }
        layers.push_back(
            {{"height", slices[i].Height}, {"svg", LayerFileName(i)}, {"loops", std::move(loops)}});
    }
    j["layers"] = std::move(layers);
    return j;
}

bool WriteSliceOutput(const std::filesystem::path& dir, const SliceOutput& info,
                      const std::vector<SliceData>& slices, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot make the output folder " + dir.string() + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    // Starts inverted so the first node sets both corners. One box for all layers keeps their
    // drawings at the same scale and position.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const SliceData& s : slices)
        for (const EdgeData& n : s.Nodes) {
            lo = glm::min(lo, glm::vec2(n.Point.x, n.Point.z));
            hi = glm::max(hi, glm::vec2(n.Point.x, n.Point.z));
        }
    // Still inverted means no slice had a node.
    if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
    auto write = [&](const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes buffered text, so a late write failure shows in the stream state tested
        // next.
        out.close();
        if (!out) error = "cannot write " + file.string();
        return static_cast<bool>(out);
    };
    // Stops at the first failure, leaving earlier layer files in place and the summary unwritten.
    for (std::size_t i = 0; i < slices.size(); ++i)
        if (!write(dir / LayerFileName(i), LayerSvg(slices[i], lo, hi))) return false;
    return write(dir / "summary.json", SummaryJson(info, slices).dump(1) + "\n");
}

}  // namespace vesk
