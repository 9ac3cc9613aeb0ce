#pragma once
// A headless GL scene: the process's surfaceless EGL context, the GL backend drawing the "screen"
// into an off-screen target, and an engine with the render system installed. Pixels are read back
// after each frame. Images are 160 x 90.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/egl_context.h"
#include "platform/render/gl_backend.h"
#include "platform/render/image_io.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_world.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {

inline std::string ShaderDir() {
    const char* src = std::getenv("VESK_SOURCE_DIR");
    return std::string(src ? src : ".") + "/assets/shaders";
}

/// Calls a function in every late step (to queue draws the way game code does).
class EachFrame : public Component {
    VESK_COMPONENT(EachFrame)
public:
    std::function<void()> Fn;
    void OnLateUpdate() override {
        if (Fn) Fn();
    }
};

struct Rgba {
    int r, g, b, a;
};

/// Pixel (x, y) of an RGBA8 image with rows bottom-up.
inline Rgba PixelAt(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

class GlScene : public ::testing::Test {
protected:
    static constexpr int W = 160;
    static constexpr int H = 90;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(EglContext::MakeCurrent(&error)) << error;
        ShaderLibrary::Current().SetDirectory(ShaderDir());
        backend = std::make_unique<GlBackend>();
        ASSERT_TRUE(backend->Initialize(&error)) << error;
        screen = std::make_unique<RenderTarget>(W, H, 24);
        screen->Name = "screen";
        backend->SetScreenTarget(screen.get());
        system = std::make_unique<RenderSystem>(*backend);
        system->SetScreenSize(W, H);
        system->Install(engine);
    }

    Scene& S() { return engine.ActiveScene(); }
    RenderWorld& World() { return RenderWorld::Of(S()); }

    const Shader* Find(const char* name) {
        const Shader* s = ShaderLibrary::Current().Find(name);
        EXPECT_TRUE(s) << name;
        return s;
    }
    Material& MakeMaterial(const char* shader, glm::vec4 color) {
        materials.push_back(std::make_unique<Material>(Find(shader), shader));
        materials.back()->SetColor("_Color", color);
        return *materials.back();
    }
    Mesh& MakeMesh(const char* generator, const MeshParams& p = {}) {
        std::string error;
        meshes.push_back(MeshGenerators::Create(generator, p, &error));
        EXPECT_TRUE(meshes.back()) << error;
        return *meshes.back();
    }
    Camera& AddCamera(const char* name, glm::vec3 pos, glm::vec3 target, float depth = 0) {
        Entity& e = S().CreateEntity(name);
        e.GetTransform().SetPosition(pos);
        e.GetTransform().LookAt(target);
        Camera& c = e.AddComponent<Camera>();
        c.Depth = depth;
        return c;
    }
    MeshRenderer& AddRenderer(const char* name, const Mesh& mesh, Material& mat, glm::vec3 pos,
                              int layer = 0) {
        Entity& e = S().CreateEntity(name);
        e.GetTransform().SetPosition(pos);
        e.SetLayer(layer);
        return e.AddComponent<MeshRenderer>(&mesh, &mat);
    }
    EachFrame& OnLate(std::function<void()> fn) {
        EachFrame& f = S().CreateEntity("queue").AddComponent<EachFrame>();
        f.Fn = std::move(fn);
        return f;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        ASSERT_EQ(backend->FailedProgramCount(), 0);
    }
    /// Pixel (x, y) of the last frame, origin bottom left.
    Rgba At(int x, int y) const { return At(pixels, W, x, y); }
    Rgba At(glm::vec3 screenPoint) const {
        return At(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    }
    static Rgba At(const std::vector<std::uint8_t>& px, int w, int x, int y) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static bool Near(Rgba c, int r, int g, int b, int tol = 12) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
    std::string Describe(Rgba c) const {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "(" + std::string.
        std::string out = "(";
        out.append(std::to_string(c.r)).append(", ").append(std::to_string(c.g)).append(", ");
        out.append(std::to_string(c.b)).append(", ").append(std::to_string(c.a)).append(")");
        return out;
    }
    /// Writes the last frame as a PNG when VESK_TEST_IMAGES names a folder (to look at failures).
    void Save(const std::string& name) const;

    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<RenderTarget> screen;
    std::unique_ptr<RenderSystem> system;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::uint8_t> pixels;
    // Last, so that the scene goes first.
    Engine engine;
};

inline void GlScene::Save(const std::string& name) const {
    const char* dir = std::getenv("VESK_TEST_IMAGES");
    if (dir) WritePng(std::string(dir) + "/" + name + ".png", W, H, pixels);
}

}  // namespace vesk::test
