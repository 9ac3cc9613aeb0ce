/*
 * Wires an engine, a render system over a recording backend and a set of owned shaders, materials
 * and meshes into one scene. The constructor installs the system and fills the resources. Make has
 * to run before Hand, since it creates both the renderer and the property group that Hand passes
 * on. A test then builds containers with Group, hands them over, steps with Frame and reads the
 * result by camera through Draws.
 */
#pragma once
// A scene with a main camera, a multi-blob renderer with stand-in shaders, materials and meshes,
// and a recording backend; helpers to hand in sphere groups.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/recording_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {

// A failed build is recorded by EXPECT_TRUE with the shader's error, but execution carries on and
// the null pointer is returned.
inline std::unique_ptr<Shader> StandInShader(const std::string& name, const std::string& pragmas = "") {
    const std::string src = pragmas +
                            "\n#pragma vesk vertex\nvoid main() { gl_Position = vec4(0); }\n"
                            "#pragma vesk fragment\nout vec4 o;\nvoid main() { o = vec4(1); }\n";
    std::string error;
    auto s = Shader::FromSource(name, src, nullptr, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

class BlobRendererScene : public ::testing::Test {
protected:
    BlobRendererScene() : system(recorder) {
        system.SetScreenSize(320, 180);
        system.Install(engine);
        blobShader = StandInShader("blob", "#pragma vesk keywords TUNED PARAMETRIC");
        plainShader = StandInShader("plain", "#pragma vesk tags RenderType=Opaque");
        // Walks the addresses of the owning pointers, so each can be both compared and filled. The
        // blob and low-resolution materials get the shader with keywords, the other four the plain
        // opaque one.
        for (auto* m : {&blobMat, &lowResMat, &sphereMat, &sphereMat2, &blitMat, &shadowMat})
            *m = std::make_unique<Material>(m == &blobMat || m == &lowResMat ? blobShader.get()
                                                                             : plainShader.get());
        blobMat->SetFloat("_Threshold", 0.4f);
        box = std::make_unique<Mesh>("box");
        sphere = std::make_unique<Mesh>("sphere");
    }
    ~BlobRendererScene() override { ReleaseGroups(); }

    /// Makes the camera and the renderer (settings may be changed before the first frame).
    MultiBlobRenderer& Make() {
        Entity& cam = engine.ActiveScene().CreateEntity("Main");
        cam.GetTransform().SetPosition({0, 0, -20});
        main = &cam.AddComponent<Camera>();
        main->IsMain = true;
        Entity& e = engine.ActiveScene().CreateEntity("renderer");
        renderer = &e.AddComponent<MultiBlobRenderer>();
        renderer->BlitMaterial = blitMat.get();
        renderer->BoxMesh = box.get();
        renderer->SphereMesh = sphere.get();
        renderer->SphereMaterial = sphereMat.get();
        renderer->SphereMaterial2 = sphereMat2.get();
        renderer->ShadowMaterial = shadowMat.get();
        renderer->LowResMat = lowResMat.get();
        renderer->SceneDepthShader = plainShader.get();
        renderer->OnCreate();  // the materials were set after creation: take them as set-up would
        // Registration comes before the property group, which is built from the id returned here.
        materialId = renderer->AddBlobMaterial(blobMat.get());
        propertyGroup = std::make_unique<BlobMaterialPropertyGroup>(materialId);
        return *renderer;
    }
    /// A group of `n` spheres in a row along x starting at `start`.
    BlobContainer* Group(int n, glm::vec3 start, float radius = 0.5f, float spacing = 0.6f) {
        // With the defaults, three spheres from x = 0 sit at 0, 0.6 and 1.2 and overlap, as 0.6 is
        // less than two radii of 0.5. An n of zero gives an empty container.
        auto* c = ObjectPoolGroup::Allocate<BlobContainer>();
        for (int i = 0; i < n; ++i)
            c->Spheres()->Add(Sphere(start + glm::vec3(spacing * static_cast<float>(i), 0, 0), radius,
                                     {1, 0.5f, 0.25f, 0.5f}));
        return c;
    }
    void Hand(BlobContainer* c) { renderer->AddBlobGroupToVisualize(c, propertyGroup.get()); }
    // The pool group is a shared instance, so this counts containers lent anywhere in the process;
    // compare it with an earlier reading.
    int LentContainers() { return ObjectPoolGroup::Instance().GetPool<BlobContainer>().LentCount(); }
    void ReleaseGroups() {}
    void Frame(int n = 1) {
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    std::vector<const RecordedDraw*> Draws(const char* camera) const { return recorder.DrawsOf(camera); }

    Engine engine;
    RecordingBackend recorder;
    RenderSystem system;
    // Declared before the materials, which take raw shader pointers, so that the shaders are
    // destroyed after them.
    std::unique_ptr<Shader> blobShader, plainShader;
    std::unique_ptr<Material> blobMat, lowResMat, sphereMat, sphereMat2, blitMat, shadowMat;
    std::unique_ptr<Mesh> box, sphere;
    // Both pointers stay null until Make has run; the scene's entities hold the components.
    Camera* main = nullptr;
    MultiBlobRenderer* renderer = nullptr;
    MaterialId materialId;
    std::unique_ptr<BlobMaterialPropertyGroup> propertyGroup;
};

}  // namespace vesk::test
