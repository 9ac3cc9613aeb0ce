// vesk-slice FILE --layer-height H --out DIR [--weld [--weld-distance D]]
// Cuts an OBJ or STL mesh into horizontal layers (world y) and writes one SVG per layer plus
// summary.json, without the game.
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "core/debug_lib.h"
#include "mesh/mesh_file.h"
#include "mesh/mesh_slice_extractor.h"
#include "mesh/triangular_mesh.h"
#include "platform/base/errors.h"
#include "slice_output.h"

namespace {

// These values are the program's exit codes and are spelled out in the help text in main, so both
// have to change together.
constexpr int kDone = 0;
constexpr int kBadArguments = 1;
constexpr int kBadFile = 2;
constexpr int kCannotWrite = 3;
/// More layers than this is a mistake in the layer height, not a print.
constexpr double kMaxLayers = 100000;

// %g keeps six significant digits, so a float such as 0.2f, which is not exactly 0.2 once widened
// to double, still prints as 0.2 in messages.
std::string Text(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Hands the code back so that main can report and leave in one statement. The hint about --help is
// added only for bad arguments, since it would not help with a bad file.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "vesk-slice: %s\n", message.c_str());
    if (code == kBadArguments) std::fprintf(stderr, "Run with --help for the options.\n");
    return code;
}

}  // namespace

// Checks the options, reads the mesh, joins its edges, reports its topology, cuts it and writes
// the result. Each stage returns its own exit code on failure, and the output folder is not passed
// on until the cutting has succeeded.
int main(int argc, char** argv) {
    using namespace vesk;
    std::string file, outDir;
    float layerHeight = 0;
    bool weld = false;
    float weldDistance = 0.01f;
    CLI::App app{
        "vesk-slice: cuts a mesh (Wavefront OBJ, or binary or ASCII STL) into horizontal layers along y, "
        "the first 0.001 above the lowest vertex and then every --layer-height up to 0.001 below the "
        "highest, and writes DIR/layer_NNNN.svg (each layer seen from above: x to the right, z down) and "
        "DIR/summary.json (layers: [{height, svg, loops: [{points, length, closed}]}], plus the mesh's "
        "open and non-manifold edge counts). A mesh that is not closed is reported and still sliced; its "
        "outlines there are open chains. Heights and lengths are in the file's units.\n"
        "Exit codes: 0 done, 1 bad arguments, 2 bad mesh file, 3 the output cannot be written."};
    app.add_option("FILE", file, "The mesh file (.obj or .stl)")->required();
    app.add_option("--layer-height", layerHeight, "Distance between layers (above 0)")->required();
    app.add_option("--out", outDir, "Folder for the SVG files and summary.json (made if missing)")
        ->required();
    app.add_flag("--weld", weld,
                 "Weld vertices closer than --weld-distance and join the edges they share first; without it "
                 "only triangles that share vertices in the file's index list are joined (an STL file "
                 "lists every triangle's corners apart and needs it)");
    app.add_option("--weld-distance", weldDistance, "Welding distance with --weld (default 0.01)");
    app.name("vesk-slice");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return kDone;
    } catch (const CLI::ParseError& e) {
        return Fail(kBadArguments, e.what());
    }
    // A height of 0 or less would never reach the top.
    if (!(layerHeight > 0) || !std::isfinite(layerHeight))
        return Fail(kBadArguments, "--layer-height must be a number above 0, not " + Text(layerHeight));
    // Written as a negated comparison because NaN fails every comparison and is thus refused too.
    // Zero is allowed here, unlike for the layer height.
    if (!(weldDistance >= 0) || !std::isfinite(weldDistance))
        return Fail(kBadArguments,
                    "--weld-distance must be a number of 0 or more, not " + Text(weldDistance));
    // Asks whether the option was given rather than comparing its value, since the default 0.01
    // can also be typed explicitly.
    if (app.count("--weld-distance") && !weld) return Fail(kBadArguments, "--weld-distance needs --weld");

    MeshFileResult read = ReadMeshFile(file);
    if (!read) return Fail(kBadFile, read.Error);

    TriangularMesh mesh(read.Mesh.vertices, read.Mesh.indices);
    if (weld) {
        try {
            mesh.MergeVertices(weldDistance);
        } catch (const AssertionFailedError& e) {
            return Fail(kBadFile,
                        file + ": welding failed (" + e.what() +
                            "): a triangle has two corners within the welding distance; try a smaller "
                            "--weld-distance");
        }
    } else {
        // Triangles that share vertices in the file's index list share their edges too; only
        // vertices that are apart in the list (every vertex of an STL file) need --weld.
        mesh.MergeEdges();
    }
    // Taken after the welding or edge merging, so the counts describe the mesh that is really cut.
    // An open mesh only causes a warning and the run goes on.
    const MeshTopologyReport topology = mesh.Topology();
    if (!topology.Closed()) {
        std::fprintf(
            stderr,
            "vesk-slice: %s: the mesh is not closed: %d open edges, %d non-manifold edges, %d edges between "
            "triangles of opposite winding; layers through them have open chains%s\n",
            file.c_str(), topology.OpenEdges, topology.NonManifoldEdges, topology.MisorientedEdges,
            weld ? "" : " (--weld joins vertices that lie together but are apart in the file)");
    }

    // Starting from the infinities lets the first vertex replace both. `highest` is set from
    // `lowest`, so their order in the declaration matters.
    float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
    for (const glm::vec3& p : read.Mesh.vertices) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // Checked before cutting, so a mistyped height does not start a huge job. A mesh 200 high
    // passes at 0.2 with about 1000 layers and is refused at 0.001, which would give about 200000.
    if (static_cast<double>(highest - lowest) / layerHeight > kMaxLayers)
        return Fail(kBadArguments, "--layer-height " + Text(layerHeight) + " gives more than " +
                                       Text(kMaxLayers) + " layers over the mesh's height of " +
                                       Text(highest - lowest));

    std::vector<SliceData> slices;
    try {
        // The two exceptions lead to different exit codes: a rejected layer height is the caller's
        // argument, while a mesh too flat to cut is the file's problem.
        slices = MeshSliceExtractor::Cut(mesh, MeshSliceExtractor::Placement(), layerHeight);
    } catch (const ArgumentOutOfRangeError& e) {
        return Fail(kBadArguments, std::string("--layer-height: ") + e.what());
    } catch (const AssertionFailedError&) {
        return Fail(kBadFile, file + ": the mesh is flat: all its vertices lie within 0.002 of one height");
    }

    SliceOutput info;
    info.SourceFile = file;
    info.LayerHeight = layerHeight;
    info.Welded = weld;
    info.Topology = topology;
    // Counted on the mesh after welding or merging, not on the list read from the file.
    info.Triangles = mesh.Triangles.size();
    std::string error;
    if (!WriteSliceOutput(outDir, info, slices, error)) return Fail(kCannotWrite, error);
    // Counts for the closing message. Each entry of a slice's LineSegmentMapping stands for one
    // outline, which is walked from its start to learn whether it closes.
    std::size_t loops = 0, open = 0;
    LoopWalk walk;
    for (const SliceData& s : slices)
        for (const auto& [mark, start] : s.LineSegmentMapping) {
            ++loops;
            WalkLoop(start, walk);
            if (!walk.Closed) ++open;
        }
    std::printf("%s: %zu layers, %zu loops (%zu open) written to %s\n", file.c_str(), slices.size(), loops,
                open, outDir.c_str());
    return kDone;
}
