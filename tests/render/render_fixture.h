/*
 * Builds an engine whose render system draws into a recorder, so a test can set up entities, step
 * frames and then inspect the recorder. The scene helpers work on whichever scene is active at the
 * time of the call. Shaders and meshes are made by free functions and handed to the caller, who
 * owns them.
 */
#pragma once
// Shared pieces of the render tests: a scene with a recording backend, and shaders made from short
// sources (the command model never compiles them).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/recording_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {

inline std::unique_ptr<Shader> MakeShader(const std::string& name, const std::string& pragmas = "") {
    std::string src = pragmas +
                      "\n#pragma vesk vertex\nvoid main() { gl_Position = vec4(0); }\n"
                      "#pragma vesk fragment\nout vec4 o;\nvoid main() { o = vec4(1); }\n";
    std::string error;
    // A source that does not parse marks the test as failed but still returns the null pointer, so
    // callers that go on must not dereference it.
    auto s = Shader::FromSource(name, src, nullptr, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

inline std::unique_ptr<Mesh> MakeQuadMesh() {
    auto m = std::make_unique<Mesh>("quad");
    auto& d = m->Data();
    d.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // Both triangles wind the same way, counter-clockwise when seen from -z, the side where
    // AddCamera places its default camera.
    d.indices = {0, 2, 1, 0, 3, 2};
    m->Apply();
    return m;
}

class RecordingScene : public ::testing::Test {
protected:
    RecordingScene() : system(recorder) {
        system.SetScreenSize(320, 180);
        system.Install(engine);
    }
    Scene& S() { return engine.ActiveScene(); }
    RenderWorld& World() { return RenderWorld::Of(S()); }
    Camera& AddCamera(const std::string& name, float depth, glm::vec3 pos = {0, 10, -10},
                      glm::vec3 target = {0, 0, 0}) {
        Entity& e = S().CreateEntity(name);
        e.GetTransform().SetPosition(pos);
        e.GetTransform().LookAt(target);
        Camera& c = e.AddComponent<Camera>();
        c.Depth = depth;
        return c;
    }
    MeshRenderer& AddRenderer(const std::string& name, const Mesh& mesh, Material& mat,
                              glm::vec3 pos = {0, 0, 0}, int layer = 0) {
        Entity& e = S().CreateEntity(name);
        e.GetTransform().SetPosition(pos);
        e.SetLayer(layer);
        return e.AddComponent<MeshRenderer>(&mesh, &mat);
    }
    // The assertion leaves only this helper: the remaining frames are skipped, but the calling
    // test goes on.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }

    // The order matters: system is constructed from recorder, so it must be declared after it, and
    // it is destroyed first.
    Engine engine;
    RecordingBackend recorder;
    RenderSystem system;
};

}  // namespace vesk::test
