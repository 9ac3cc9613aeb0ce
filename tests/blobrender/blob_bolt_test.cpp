// The blob bolt's trail: the chain following its head within the segment distance, the taper and
// colour blend of the spheres it hands over, the fixed height and the shooter's space, and one
// pooled container per frame with nothing allocated in steady frames.
#include <vector>

#include <gtest/gtest.h>

#include "blobrender/blob_bolt.h"
#include "blobrender/singleton_blob_renderer.h"
#include "blobs/blob_container.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/object_pool_group.h"
#include "platform/base/alloc_counter.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {
namespace {

using Tag = SingletonBlobRenderer::MaterialTag;

/// Keeps a copy of the last group's spheres and gives each container straight back.
class SphereTaker final : public IMultiBlobRenderer {
public:
    SphereTaker() { last.reserve(16); }
    MaterialId AddBlobMaterial(Material*) override { return MaterialId(0); }
    void AddBlobGroupToVisualize(IBlobContainer* c, const BlobMaterialPropertyGroup*) override {
        ++groups;
        last.clear();
        for (const Sphere& s : *c->Spheres()) last.push_back(s);
        ObjectPoolGroup::Release(static_cast<BlobContainer*>(c));
    }
    int groups = 0;
    std::vector<Sphere> last;
};

class BlobBoltTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonBlobRenderer& r = S().CreateEntity("single").AddComponent<SingletonBlobRenderer>();
        r.Renderer = &taker;
        r.Materials = {{Tag::Bolt, nullptr}};
        Frame();
    }
    Scene& S() { return engine.ActiveScene(); }
    BlobBolt& MakeBolt(int segments, Entity* parent = nullptr) {
        Entity& e = S().CreateEntity("bolt");
        if (parent) e.GetTransform().SetParent(&parent->GetTransform(), false);
        BlobBolt& b = e.AddComponent<BlobBolt>();
        b.SegmentCount = segments;
        b.InterSegmentDistance = 0.5f;
        b.OnCreate();  // takes the segment count set after creation
        return b;
    }
    std::vector<float> Xs(const BlobBolt& b) const {
        std::vector<float> out;
        for (const glm::vec3& p : b.Positions()) out.push_back(p.x);
        return out;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }

    SphereTaker taker;
    Engine engine;
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "segment " << i;
}

TEST_F(BlobBoltTest, TheChainFollowsItsHeadKeepingEachLinkWithinTheSegmentDistance) {
    BlobBolt& b = MakeBolt(4);
    Transform& t = b.GetTransform();
    b.Step();
    ExpectNear(Xs(b), {0, 0, 0, 0});  // a fresh chain starts bunched at the head
    struct Step {
        float headX;
        std::vector<float> chain;
    };
    const Step steps[] = {
        {3.0f, {3.0f, 2.5f, 2.0f, 1.5f}},  // unrolls behind the head, one segment distance apart
        {3.2f, {3.2f, 2.7f, 2.2f, 1.7f}},  // dragged along
        {3.0f, {3.0f, 2.7f, 2.2f, 1.7f}},  // links closer than the distance stay where they are
        {1.0f, {1.0f, 1.5f, 2.0f, 1.7f}},  // turning back: pulled towards the head, not past it
    };
    for (const Step& s : steps) {
        t.SetPosition({s.headX, 0, 0});
        b.Step();
        ExpectNear(Xs(b), s.chain);
    }
    // A changed segment count starts a new chain at the head.
    b.SegmentCount = 2;
    b.Step();
    ExpectNear(Xs(b), {1.0f, 1.0f});
}

TEST_F(BlobBoltTest, SpheresTaperFromStartToFinishAndBlendTheColours) {
    BlobBolt& b = MakeBolt(4);
    b.StartingRadius = 1.0f;
    b.FinishingRadius = 0.4f;
    b.Color = {1, 0, 0, 1};
    b.Color2 = {0, 0, 1, 0.5f};
    struct Case {
        bool blend;
        float blue[4];
    };
    const Case cases[] = {{false, {0, 0, 0, 0}}, {true, {0, 1.0f / 3, 2.0f / 3, 1}}};
    for (const Case& c : cases) {
        b.LerpWithColor2 = c.blend;
        b.Step();
        ASSERT_EQ(taker.last.size(), 4u);
        const float radii[4] = {1.0f, 0.8f, 0.6f, 0.4f};
        for (int i = 0; i < 4; ++i) {
            const Sphere& s = taker.last[static_cast<std::size_t>(i)];
            EXPECT_NEAR(s.Radius, radii[i], 1e-5f) << "segment " << i;
            EXPECT_NEAR(s.Color.b, c.blue[i], 1e-5f) << "segment " << i << " blend " << c.blend;
            EXPECT_NEAR(s.Color.r, 1 - c.blue[i], 1e-5f) << "segment " << i << " blend " << c.blend;
            EXPECT_NEAR(s.Color.a, 1 - 0.5f * c.blue[i], 1e-5f) << "segment " << i << " blend " << c.blend;
        }
    }
    // One segment is the head alone, at the starting radius.
    BlobBolt& one = MakeBolt(1);
    one.Step();
    ASSERT_EQ(taker.last.size(), 1u);
    EXPECT_FLOAT_EQ(taker.last[0].Radius, 1.0f);
}

TEST_F(BlobBoltTest, OverrideHeightPutsTheChainAtTheFixedHeight) {
    for (bool over : {false, true}) {
        BlobBolt& b = MakeBolt(3);
        b.GetTransform().SetPosition({2, 7, 1});
        b.Height = 3;
        b.OverrideHeight = over;
        b.Step();
        ASSERT_EQ(taker.last.size(), 3u);
        for (const Sphere& s : taker.last) {
            EXPECT_FLOAT_EQ(s.Center.y, over ? 3.0f : 7.0f) << "override " << over;
            EXPECT_FLOAT_EQ(s.Center.x, 2.0f);
        }
    }
}

TEST_F(BlobBoltTest, UseLocalPosCarriesTheChainWithTheShooter) {
    // The shooter moves 10 along x; the bolt sits 1 in front of it.
    struct Case {
        bool local;
        float tailX;  ///< world x of the last sphere after the move
    };
    for (const Case& c : {Case{true, 21.0f}, Case{false, 19.5f}}) {
        Entity& shooter = S().CreateEntity("shooter");
        shooter.GetTransform().SetPosition({10, 0, 0});
        BlobBolt& b = MakeBolt(4, &shooter);
        b.GetTransform().SetLocalPosition({1, 0, 0});
        b.UseLocalPos = c.local;
        b.Step();
        shooter.GetTransform().SetPosition({20, 0, 0});
        b.Step();
        ASSERT_EQ(taker.last.size(), 4u);
        EXPECT_NEAR(taker.last[0].Center.x, 21.0f, 1e-4f) << "local " << c.local;
        EXPECT_NEAR(taker.last[3].Center.x, c.tailX, 1e-4f) << "local " << c.local;
        // With the shooter's space the stored chain is in it (1 in front), otherwise in the world.
        EXPECT_NEAR(b.Positions()[0].x, c.local ? 1.0f : 21.0f, 1e-4f) << "local " << c.local;
        S().Destroy(shooter);
        Frame();
    }
}

TEST_F(BlobBoltTest, EachFrameHandsOnePooledContainerAndAllocatesNothingOnceRunning) {
    BlobBolt& b = MakeBolt(5);
    auto& pool = ObjectPoolGroup::Instance().GetPool<BlobContainer>();
    Frame(3);
    const int groupsBefore = taker.groups;
    const int lent = pool.LentCount();
    AllocScope allocs;
    for (int i = 0; i < 20; ++i) {
        b.GetTransform().SetPosition({0.3f * static_cast<float>(i), 0, 0});
        Frame();
    }
    const auto made = allocs.Delta();
    EXPECT_EQ(taker.groups - groupsBefore, 20);
    EXPECT_EQ(pool.LentCount(), lent);  // every container went back
    EXPECT_EQ(taker.last.size(), 5u);
    if (AllocCounter::Active()) {
        EXPECT_EQ(made, 0u);
    }
}

}  // namespace
}  // namespace vesk::test
