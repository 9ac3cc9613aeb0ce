// The command line's blob renderer settings go onto every multi-blob renderer of a scene, the
// inactive ones too; a setting not given leaves the scene's value, and only the development view
// shows the evaluation count (with the variant that can).
#include <gtest/gtest.h>

#include "blobrender/multi_blob_renderer.h"
#include "game/run_scene.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk {
namespace {

class BlobRenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (MultiBlobRenderer*& r : renderers) {
            Entity& e = engine.ActiveScene().CreateEntity("renderer");
            r = &e.AddComponent<MultiBlobRenderer>();
            // The scene's own values.
            r->RenderMethod = 2;
            r->Option = ShaderOption::Tuned;
            r->MaxAreaCount = 8;
            r->ResScale = 2;
            r->UseLowRes = true;
            r->EnableShadows = false;
            r->ShowEvalCount = true;
        }
        renderers[1]->GetEntity().SetActive(false);
    }
    Engine engine;
    MultiBlobRenderer* renderers[2] = {nullptr, nullptr};
};

TEST_F(BlobRenderSettingsTest, GivenSettingsReplaceTheScenesOnEveryRenderer) {
    BlobRenderSettings s;
    s.renderMethod = 0;
    s.option = static_cast<int>(ShaderOption::NoOpt);
    s.maxAreaCount = 0;  // 0 is a value (no cut), not "unset"
    s.resScale = 4;
    s.shadows = true;
    ApplyBlobRenderSettings(engine.ActiveScene(), s);
    for (const MultiBlobRenderer* r : renderers) {
        EXPECT_EQ(r->RenderMethod, 0);
        EXPECT_EQ(r->Option, ShaderOption::NoOpt);
        EXPECT_EQ(r->MaxAreaCount, 0);
        EXPECT_EQ(r->ResScale, 4);
        EXPECT_TRUE(r->UseLowRes);  // not asked for: the scene's value stays
        EXPECT_TRUE(r->EnableShadows);
        EXPECT_FALSE(r->ShowEvalCount);  // outside the development view, never
    }
}

TEST_F(BlobRenderSettingsTest, UnsetSettingsKeepTheScenesAndTheDevelopmentViewShowsTheCount) {
    BlobRenderSettings s;
    s.resScale = 0;  // below 1 is no scale: ignored like -1
    s.option = static_cast<int>(ShaderOption::NoOpt);
    s.showEvalCount = true;
    ApplyBlobRenderSettings(engine.ActiveScene(), s);
    for (const MultiBlobRenderer* r : renderers) {
        EXPECT_EQ(r->RenderMethod, 2);
        EXPECT_EQ(r->MaxAreaCount, 8);
        EXPECT_EQ(r->ResScale, 2);
        EXPECT_TRUE(r->UseLowRes);
        EXPECT_FALSE(r->EnableShadows);
        EXPECT_TRUE(r->ShowEvalCount);
        EXPECT_EQ(r->Option, ShaderOption::Parametric);  // the only variant that counts
    }
}

}  // namespace
}  // namespace vesk
