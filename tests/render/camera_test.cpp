// Camera geometry: projection of points, rays through pixels, frustum planes, following copies.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace vesk::test {
namespace {

class CameraTest : public RecordingScene {};

TEST_F(CameraTest, ScreenPointsAndRaysAgreeForBothProjections) {
    for (ProjectionMode mode : {ProjectionMode::Perspective, ProjectionMode::Orthographic}) {
        Camera& cam = AddCamera("cam", 0, {3, 20, -12}, {0, 0, 0});
        cam.Projection = mode;
        cam.OrthographicSize = 12;
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(5, 0, 4), glm::vec3(-7, 2, 1)}) {
            const glm::vec3 sp = cam.WorldToScreenPoint(p);
            EXPECT_NEAR(glm::length(cam.ScreenToWorldPoint(sp) - p), 0.0f, 1e-3f);
            // The ray through the pixel passes through the point, at its depth.
            const Ray r = cam.ScreenPointToRay(glm::vec2(sp));
            const float t = glm::dot(p - r.Origin, r.Direction);
            EXPECT_NEAR(glm::length(r.GetPoint(t) - p), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::length(r.Direction), 1.0f, 1e-5f);
        }
        // The camera's right is the image's right, its up the image's up; the centre is its forward.
        const Transform& t = cam.GetTransform();
        const glm::vec3 ahead = t.Position() + t.Forward() * 10.0f;
        const glm::vec3 c = cam.WorldToScreenPoint(ahead);
        EXPECT_NEAR(c.x, 160.0f, 1e-3f);
        EXPECT_NEAR(c.y, 90.0f, 1e-3f);
        EXPECT_NEAR(c.z, 10.0f, 1e-4f);
        EXPECT_GT(cam.WorldToScreenPoint(ahead + t.Right()).x, 160.0f);
        EXPECT_GT(cam.WorldToScreenPoint(ahead + t.Up()).y, 90.0f);
        S().DestroyImmediate(cam.GetEntity());
    }
}

TEST_F(CameraTest, FrustumPlanesEncloseTheVisibleVolume) {
    Camera& cam = AddCamera("cam", 0, {0, 0, 0}, {0, 0, 1});
    cam.NearClipPlane = 1;
    cam.FarClipPlane = 50;
    const auto planes = cam.CalculateFrustumPlanes();
    auto inside = [&](glm::vec3 p) {
        for (const Plane& pl : planes)
            if (pl.GetDistanceToPoint(p) < 0) return false;
        return true;
    };
    EXPECT_TRUE(inside({0, 0, 10}));
    EXPECT_FALSE(inside({0, 0, 0.5f}));                                 // before the near plane
    EXPECT_FALSE(inside({0, 0, 60}));                                   // past the far plane
    EXPECT_FALSE(inside({0, 0, -10}));                                  // behind
    EXPECT_FALSE(inside({40, 0, 10}));                                  // far to the right
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 3}), 2.0f, 1e-3f);  // near plane, normalised
    // Left plane first: a point to the left is outside it and inside the right one.
    EXPECT_LT(planes[0].GetDistanceToPoint({-40, 0, 10}), 0);
    EXPECT_GT(planes[1].GetDistanceToPoint({-40, 0, 10}), 0);
}

TEST_F(CameraTest, AFollowingCopyTakesTheSettingsAndMovesWithTheSource) {
    auto rep = MakeShader("rep", "#pragma vesk tags RenderType=Opaque");
    RenderTarget target(32, 32);
    Camera& main = AddCamera("main", 10, {0, 30, -20});
    main.IsMain = true;
    main.FieldOfView = 40;
    main.NearClipPlane = 0.5f;
    main.TargetTexture = &target;
    main.SetReplacementShader(rep.get(), "RenderType");
    Camera& copy = main.CreateFollowingCopy("copy");
    EXPECT_FALSE(copy.IsMain);
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_FLOAT_EQ(copy.FieldOfView, 40);
    EXPECT_FLOAT_EQ(copy.NearClipPlane, 0.5f);
    EXPECT_EQ(copy.TargetTexture, &target);
    EXPECT_EQ(copy.ReplacementShader(), rep.get());
    EXPECT_EQ(copy.GetEntity().Name(), "copy");
    main.GetTransform().SetPosition({5, 25, -15});
    main.GetTransform().SetEulerAngles({45, 10, 0});
    EXPECT_NEAR(glm::length(copy.GetTransform().Position() - main.GetTransform().Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(copy.GetTransform().Forward() - main.GetTransform().Forward()), 0.0f, 1e-5f);
    EXPECT_EQ(copy.ViewMatrix(), main.ViewMatrix());
}

}  // namespace
}  // namespace vesk::test
