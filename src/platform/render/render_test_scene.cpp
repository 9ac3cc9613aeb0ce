/*
 * Builds a small fixed scene whose objects can be checked by colour at known points. Objects() is
 * the shared table: Build takes names, colours and positions from it, so a check that reads the
 * same table knows where each colour belongs. A component on the root entity owns the meshes and
 * materials, and the renderers get raw pointers to them.
 */
#include "platform/render/render_test_scene.h"

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {
// Keeps the scene's meshes and materials alive as long as the scene.
class RenderTestAssets : public Component {
    VESK_COMPONENT(RenderTestAssets)
public:
    std::vector<std::shared_ptr<Mesh>> Meshes;
    std::vector<std::shared_ptr<Material>> Materials;
};
}  // namespace

const std::vector<RenderTestObject>& RenderTestScene::Objects() {
    // Build picks these by index and pairs each with its own mesh, so the order here must match
    // its place calls.
    static const std::vector<RenderTestObject> objects = {
        {"red cube", {-4, 2, 2}, {0.9f, 0.1f, 0.1f, 1}},
        {"green sphere", {4, 2, 2}, {0.1f, 0.85f, 0.15f, 1}},
        {"blue gem", {-4, 2.5f, -3}, {0.15f, 0.3f, 0.95f, 1}},
        {"yellow coin", {4, 0.3f, -3}, {0.95f, 0.85f, 0.1f, 1}},
    };
    return objects;
}

void RenderTestScene::Build(Scene& scene) {
    Entity& root = scene.CreateEntity("render test");
    RenderTestAssets& assets = root.AddComponent<RenderTestAssets>();
    auto mesh = [&](const char* gen, const MeshParams& p) {
        // The list holds shared pointers, so the raw pointer returned stays good when the list
        // grows.
        assets.Meshes.push_back(std::shared_ptr<Mesh>(MeshGenerators::Create(gen, p)));
        return assets.Meshes.back().get();
    };
    auto material = [&](glm::vec4 color) {
        // Find loads the shader on demand, so the library's folder must be set, or the shader
        // added, before Build runs; otherwise it gives null.
        assets.Materials.push_back(std::make_shared<Material>(Shader::Find("lit"), "test"));
        assets.Materials.back()->SetColor("_Color", color);
        return assets.Materials.back().get();
    };
    auto place = [&](const char* name, const Mesh* m, Material* mat, glm::vec3 pos) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition(pos);
        e.AddComponent<MeshRenderer>(m, mat);
        return &e;
    };
    const auto& objs = Objects();
    place("ground", mesh("plane", MeshParams().Set("width", 40).Set("depth", 40)),
          material({0.7f, 0.7f, 0.68f, 1}), {0, 0, 0});
    // Each position is Top less half the mesh's height, which brings the top of a mesh centred on
    // its origin to Top: here 2 - 1 = 1, for the gem 2.5 - 1.25 = 1.25, for the coin 0.3 - 0.1 =
    // 0.2.
    place(objs[0].Name.c_str(), mesh("cube", MeshParams().Set("size", 2)), material(objs[0].Color),
          objs[0].Top - glm::vec3(0, 1, 0));
    place(objs[1].Name.c_str(), mesh("sphere", MeshParams().Set("diameter", 2)), material(objs[1].Color),
          objs[1].Top - glm::vec3(0, 1, 0));
    place(objs[2].Name.c_str(), mesh("gem", MeshParams().Set("radius", 1).Set("height", 2.5f)),
          material(objs[2].Color), objs[2].Top - glm::vec3(0, 1.25f, 0));
    place(objs[3].Name.c_str(), mesh("coin", MeshParams().Set("radius", 1.2f).Set("thickness", 0.2f)),
          material(objs[3].Color), objs[3].Top - glm::vec3(0, 0.1f, 0));

    Entity& sun = scene.CreateEntity("sun");
    sun.GetTransform().SetEulerAngles({55, 160, 0});
    sun.AddComponent<Light>().Color = {1, 0.97f, 0.92f, 1};

    Entity& cam = scene.CreateEntity("Main Camera");
    cam.GetTransform().SetPosition({0, 22, -12});
    cam.GetTransform().LookAt({0, 0, 0});
    Camera& c = cam.AddComponent<Camera>();
    c.IsMain = true;
    c.FieldOfView = 40;
    c.Clear = ClearMode::Sky;
}

}  // namespace vesk
