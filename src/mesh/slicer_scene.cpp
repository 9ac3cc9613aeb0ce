/*
 * Sets up the slicing preview: a mesh from a file or a named shape, scaled to a common size, with
 * the extractor that cuts it and the printer that traces the cut. Build gets the geometry ready
 * first, because the object's scale and position come from its bounds. It then creates the
 * entities and links the printer to the object and the head. Cutting and printing start later,
 * from the extractor's keys.
 */
#include "mesh/slicer_scene.h"

#include <algorithm>
#include <vector>

#include "mesh/mesh_slice_extractor.h"
#include "mesh/printer3d.h"
#include "mesh/slicer_shapes.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/debug/debug_lines.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {

// Keeps the scene's meshes and materials alive as long as the scene.
class SlicerAssets final : public Component {
    VESK_COMPONENT(SlicerAssets)
public:
    std::vector<std::shared_ptr<Mesh>> Meshes;
    std::vector<std::shared_ptr<Material>> Materials;
};

// A few segments of every loop of every layer, plus the mesh's own lines in the debug view.
constexpr int kSlicerLineBudget = 1 << 18;

}  // namespace

void SlicerScene::Build(Scene& scene, const SlicerSceneOptions& options) {
    auto mesh = std::make_shared<Mesh>("slicer mesh");
    if (options.FileMesh) {
        mesh->Data().vertices = options.FileMesh->vertices;
        mesh->Data().indices = options.FileMesh->indices;
    } else {
        std::string error;
        // A shape that cannot be made throws before the first entity is created, so the scene is
        // left as it was.
        if (!SlicerShapes::Make(options.MeshName, mesh->Data(), &error))
            throw ArgumentOutOfRangeError("mesh", error);
    }
    // Both sources are reduced to positions and triangles, and the normals are then computed
    // afresh from those.
    mesh->Data().normals.clear();
    mesh->Data().uv.clear();
    mesh->Data().colors.clear();
    mesh->RecalculateNormals();
    mesh->Apply();

    Entity& root = scene.CreateEntity("Slicer");
    // The renderers and the extractor get raw pointers, while the shared pointers in Build end
    // when it returns. Each mesh and material created here must therefore also be pushed into
    // these lists.
    SlicerAssets& assets = root.AddComponent<SlicerAssets>();
    assets.Meshes.push_back(mesh);

    // Fit the mesh into a 2-unit box standing on the ground.
    const Bounds& b = mesh->GetBounds();
    const glm::vec3 size = b.Max - b.Min;
    const float extent = std::max({size.x, size.y, size.z});
    // A mesh whose points all coincide has extent 0 and keeps scale 1 instead of dividing by zero.
    const float scale = extent > 0 ? 2.0f / extent : 1.0f;
    auto objectMaterial = std::make_shared<Material>(Shader::Find("print_preview"), "print preview");
    objectMaterial->SetColor("_Color", {0.85f, 0.55f, 0.2f, 1});
    assets.Materials.push_back(objectMaterial);
    Entity& object = scene.CreateEntity("Printed Object");
    object.GetTransform().SetLocalScale(glm::vec3(scale));
    // The offset is scaled too, since scaling applies before the move. Bounds from (0, 1, 0) to
    // (4, 3, 2) give scale 0.5 and position (-1, -0.5, -0.5): x then runs from -1 to 1 and y from
    // 0 to 1.
    object.GetTransform().SetPosition(glm::vec3(-b.Center().x, -b.Min.y, -b.Center().z) * scale);
    object.AddComponent<MeshRenderer>(mesh.get(), objectMaterial.get());
    MeshSliceExtractor& extractor = object.AddComponent<MeshSliceExtractor>();
    extractor.SetSourceMesh(mesh.get());

    auto headMesh = std::shared_ptr<Mesh>(
        MeshGenerators::Create("cone", MeshParams().Set("radius", 0.06f).Set("height", 0.15f)));
    assets.Meshes.push_back(headMesh);
    auto headMaterial = std::make_shared<Material>(Shader::Find("lit"), "print head");
    headMaterial->SetColor("_Color", {0.2f, 0.8f, 1.0f, 1});
    assets.Materials.push_back(headMaterial);
    Entity& head = scene.CreateEntity("Print Head");
    // Above the 2-unit box; Print reads this position, so the first print begins with a move down.
    head.GetTransform().SetPosition({0, 2.5f, 0});
    head.GetTransform().SetEulerAngles({180, 0, 0});  // the tip points down at the layer
    head.AddComponent<MeshRenderer>(headMesh.get(), headMaterial.get());

    Printer3d& printer = root.AddComponent<Printer3d>();
    // The printer writes the print height into this object's material, so the object needs its own
    // renderer and the preview material.
    printer.ObjectToRender = &object;
    printer.PrintHead = &head;
    printer.DrawPath = true;

    Entity& sun = scene.CreateEntity("Sun");
    sun.GetTransform().SetEulerAngles({50, 150, 0});
    sun.AddComponent<Light>().Color = {1, 0.97f, 0.92f, 1};
    Entity& cam = scene.CreateEntity("Main Camera");
    cam.GetTransform().SetPosition({0, 3.2f, -4.2f});
    cam.GetTransform().LookAt({0, 0.9f, 0});
    Camera& c = cam.AddComponent<Camera>();
    c.IsMain = true;
    c.FieldOfView = 45;
    c.Clear = ClearMode::Sky;

    DebugLines::Reserve(kSlicerLineBudget);
    // The lines a cut adds appear only while debug drawing is on, so the scene turns it on itself.
    DebugLines::SetEnabled(true);
    Log::Info("slicer: " + (options.FileMesh ? options.FileLabel : options.MeshName) + ", " +
              std::to_string(mesh->Data().TriangleCount()) +
              " triangles; keys: R (hold) cut, M weld, T (hold) debug "
              "view, P print the last cut");
}

}  // namespace vesk
