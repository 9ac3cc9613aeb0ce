// Animation: the baked data file, the instancing runtime (loading task, clips, cross-fades, one
// instanced draw per kind), and the animator driving the hero's bones by "AnimState".
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/anim/animation_instancing.h"
#include "platform/anim/animator.h"
#include "platform/anim/baked_animation.h"
#include "platform/anim/creature.h"
#include "platform/base/log.h"
#include "platform/render/mesh_generators.h"
#include "platform/scene/transform.h"
#include "render_fixture.h"

namespace vesk::test {
namespace {

// Follows animation data from baking to the screen, then checks the generated meshes. The enemy
// kinds listed here are baked into one texel block, which is written, damaged and reread as a
// file, sampled point by point, and put into the shared data store. Instanced enemies find their
// model there through DataPath and their kind, and a rendered frame is judged by the draws the
// recorder kept. The hero takes another path: an Animator moves real bone transforms, so those
// tests read the bones after running frames.
std::vector<const CreatureKind*> EnemyKinds() {
    return {Creatures::Find("Walker"), Creatures::Find("Crawler"), Creatures::Find("Brute")};
}

TEST(BakedAnimationFile, RoundTripsAndRefusesBrokenFiles) {
    const BakedAnimation baked = BakedAnimation::Bake(EnemyKinds());
    const std::string path = ::testing::TempDir() + "/vesk_anim_roundtrip_" + std::to_string(getpid());
    std::string error;
    ASSERT_TRUE(baked.Write(path, &error)) << error;
    auto back = BakedAnimation::Read(path, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Models.size(), 3u);
    EXPECT_EQ(back->Texels, baked.Texels);
    for (std::size_t i = 0; i < 3; ++i) {
        const BakedModel& a = baked.Models[i];
        const BakedModel& b = back->Models[i];
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.BoneNames, b.BoneNames);
        ASSERT_EQ(a.Clips.size(), b.Clips.size());
        for (std::size_t c = 0; c < a.Clips.size(); ++c) {
            EXPECT_EQ(a.Clips[c].Name, b.Clips[c].Name);
            EXPECT_EQ(a.Clips[c].FirstFrame, b.Clips[c].FirstFrame);
            EXPECT_EQ(a.Clips[c].FrameCount, b.Clips[c].FrameCount);
            EXPECT_EQ(a.Clips[c].Loop, b.Clips[c].Loop);
        }
    }
    // The valid file is kept as raw bytes so that the damaged cases below can each differ from it
    // in one known way.
    std::ifstream in(path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        std::string bytes;
        std::string expected;
    };
    std::string badVersion = good;
    // The byte at offset 8 belongs to the version number, so a 9 here is what the reader reports
    // as version 9.
    badVersion[8] = 9;
    std::string badClip = good;
    // The first clip's first frame, moved far past the texels.
    const std::size_t clipPos = good.find("Idle") + 4;
    const std::uint32_t far = 1u << 30;
    // The four-byte first frame follows the name directly, which is why clipPos skips the four
    // letters of "Idle". A position inside a string need not be aligned for a 32-bit integer, so
    // the value is copied in bytes instead of assigned through a pointer.
    std::memcpy(&badClip[clipPos], &far, 4);
    // The two shortened files fail at different stages: 30 bytes end within the descriptions,
    // while dropping the last four bytes leaves those whole and only makes the texel data too
    // short.
    const Case cases[] = {
        {"", "not an animation data file"},
        {"PNG....", "not an animation data file"},
        {badVersion, "version 9 is not supported"},
        {good.substr(0, 30), "truncated"},
        {good.substr(0, good.size() - 4), "the texel data has"},
        {badClip, "clip Idle of Walker lies outside the data"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before Read opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(BakedAnimation::Read(path, &error)) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // rfind with start 0 can match only at the very beginning, so this demands that the
        // message starts with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    }
    EXPECT_FALSE(BakedAnimation::Read(path + ".missing", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Samples the baked poses on the CPU with SkinPoint, which takes two frames and a blend weight.
// Passing one frame twice with weight 0 gives a single pose. The skin value {leg, 0, 1, 0} ties a
// point to that one leg bone.
TEST(BakedAnimationFile, SkinnedPartsStayRigidAndLegsSwingInOpposition) {
    const CreatureKind& w = *Creatures::Find("Walker");
    const BakedAnimation baked = BakedAnimation::Bake({&w});
    const BakedModel& m = baked.Models[0];
    const BakedClip& walk = m.Clips[static_cast<std::size_t>(m.FindClip("Walk"))];
    Mesh body;
    Creatures::BuildBody(w, 1.0f, body);
    ASSERT_EQ(body.Skin().size(), body.Data().vertices.size());
    const int legL = w.FindBone("LegL"), legR = w.FindBone("LegR");
    const glm::vec3 footL = w.RestPosition(legL) + glm::vec3(0, -0.9f, 0);
    const glm::vec3 footR = w.RestPosition(legR) + glm::vec3(0, -0.9f, 0);
    // Integer division keeps this on a whole frame. The legs should be well apart here; at a
    // moment when they pass each other, the opposition check below would prove nothing.
    const float quarter = static_cast<float>(walk.FirstFrame + walk.FrameCount / 4);
    const glm::vec3 l = baked.SkinPoint(m.BoneCount, footL, {legL, 0, 1, 0}, quarter, quarter, 0);
    const glm::vec3 r = baked.SkinPoint(m.BoneCount, footR, {legR, 0, 1, 0}, quarter, quarter, 0);
    EXPECT_GT(std::fabs(l.z - footL.z), 0.3f);
    // The product is negative only when the feet moved to opposite sides, for example 0.4 times
    // -0.4 gives -0.16.
    EXPECT_LT((l.z - footL.z) * (r.z - footR.z), 0) << "one foot forward, one back";
    // Two points of one part keep their distance in every frame of every clip.
    const glm::vec3 a = footL, b = footL + glm::vec3(0.1f, 0.5f, 0.05f);
    for (const BakedClip& c : m.Clips)
        for (std::uint32_t f = c.FirstFrame; f < c.FirstFrame + c.FrameCount; ++f) {
            const float ff = static_cast<float>(f);
            const glm::vec3 sa = baked.SkinPoint(m.BoneCount, a, {legL, 0, 1, 0}, ff, ff, 0);
            const glm::vec3 sb = baked.SkinPoint(m.BoneCount, b, {legL, 0, 1, 0}, ff, ff, 0);
            ASSERT_NEAR(glm::length(sa - sb), glm::length(a - b), 1e-4f) << c.Name << " frame " << f;
        }
    // Half way through a cross-fade the point lies half way between the two frames.
    const float idle = static_cast<float>(m.Clips[0].FirstFrame);
    // The second frame is the one l was sampled at, so i0 and l are the two ends of this blend and
    // their average is the expected point.
    const glm::vec3 mid = baked.SkinPoint(m.BoneCount, footL, {legL, 0, 1, 0}, idle, quarter, 0.5f);
    const glm::vec3 i0 = baked.SkinPoint(m.BoneCount, footL, {legL, 0, 1, 0}, idle, idle, 0);
    EXPECT_NEAR(glm::length(mid - (i0 + l) * 0.5f), 0.0f, 1e-5f);
}

class InstancingTest : public RecordingScene {
protected:
    // Baked data put straight into the store counts as loaded, so enemies using this key need
    // neither a file nor a frame of waiting.
    void SetUp() override {
        AnimationDataStore::Current().Add(
            "test/instancing", std::make_unique<BakedAnimation>(BakedAnimation::Bake(EnemyKinds())));
    }
    // The kind serves as entity name and as the model name looked up in the data. The component
    // gets plain pointers to the mesh and material, which stay owned by the fixture.
    AnimationInstancing& Enemy(const char* kind, glm::vec3 pos = {0, 0, 0}) {
        Entity& e = S().CreateEntity(kind);
        e.GetTransform().SetPosition(pos);
        auto& a = e.AddComponent<AnimationInstancing>(kind);
        a.DataPath = "test/instancing";
        a.SharedMesh = quad.get();
        a.SharedMaterial = &mat;
        return a;
    }
    // Must be declared before mat, whose initialiser uses this pointer; members are initialised in
    // declaration order.
    std::unique_ptr<Shader> shader = MakeShader("anim", "#pragma vesk tags RenderType=Opaque");
    std::unique_ptr<Mesh> quad = MakeQuadMesh();
    Material mat{shader.get(), "anim"};
};

TEST_F(InstancingTest, DataLoadsAsATaskThatFinishesInALaterFrame) {
    const std::string path = ::testing::TempDir() + "/vesk_animationtexture_" + std::to_string(getpid());
    ASSERT_TRUE(BakedAnimation::Bake(EnemyKinds()).Write(path));
    AnimationDataStore& store = AnimationDataStore::Current();
    EXPECT_FALSE(store.IsDataLoaded(path));
    // The component is set up before its data exists and is not touched after the load. It has to
    // notice the finished data by itself, and until then a clip lookup gives -1.
    AnimationInstancing& a = Enemy("Walker");
    a.DataPath = path;
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(a.FindAnimation("Walk"), -1);
    AnimationLoadTask task = store.LoadAsync(path);
    EXPECT_FALSE(task.IsDone());
    Frame();
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Succeeded());
    EXPECT_TRUE(store.IsDataLoaded(path));
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_EQ(a.FindAnimation("Walk"), 1);
    EXPECT_EQ(a.FindAnimation("walk"), -1);
    // Loading again is the same, finished load.
    EXPECT_TRUE(store.LoadAsync(path).IsDone());

    // The console is silenced for the failure provoked on purpose. The switch is global, so it is
    // turned back on at the end for the tests that follow.
    LogCapture log;
    Log::SetConsoleEnabled(false);
    AnimationLoadTask missing = store.LoadAsync(path + ".missing");
    // A failed load also finishes: IsDone turns true while Succeeded stays false, so a waiting
    // caller has to look at both.
    Frame();
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_NE(missing.Error().find("cannot open"), std::string::npos);
    EXPECT_FALSE(store.IsDataLoaded(path + ".missing"));
    Log::SetConsoleEnabled(true);
}

TEST_F(InstancingTest, PlayCrossFadeAndSpeedDriveTheInstanceState) {
    AnimationInstancing& a = Enemy("Walker");
    const BakedModel& m = *a.Model();
    const int walk = a.FindAnimation("Walk"), attack = a.FindAnimation("Attack");
    a.PlayAnimation(walk);
    a.PlaybackSpeed = 2.0f;
    a.Advance(0.25f);  // half a second into the one-second walk
    const BakedClip& w = m.Clips[static_cast<std::size_t>(walk)];
    // x is the frame being left, y the current frame and z the weight of the current one. 0.25 s
    // at double speed is 0.5 s, which at 30 frames a second is frame 15; without a fade x equals y
    // and the weight is 1.
    EXPECT_EQ(a.InstanceState(), glm::vec4(w.FirstFrame + 15, w.FirstFrame + 15, 1, 0));
    a.Advance(0.5f);  // wraps: 1.5 s into a looping 1 s clip
    EXPECT_EQ(a.InstanceState().y, static_cast<float>(w.FirstFrame + 15));
    a.PlaybackSpeed = 1.0f;
    a.CrossFade(attack, 0.1f);
    a.Advance(0.06f);
    // Frames go to the nearest whole one: 0.56 s is 16.8, giving 17, and 0.06 s is 1.8, giving 2,
    // where cutting off would give 16 and 1. The weight is 0.06 of the 0.1 s fade, so 0.6.
    const glm::vec4 s = a.InstanceState();
    EXPECT_EQ(s.x, static_cast<float>(w.FirstFrame + 17));  // the walk goes on under the fade: 0.56 s
    EXPECT_EQ(s.y, static_cast<float>(m.Clips[static_cast<std::size_t>(attack)].FirstFrame + 2));  // 0.06 s
    EXPECT_NEAR(s.z, 0.6f, 1e-5f);
    // Now 0.11 s into a 0.1 s fade: the weight stops at 1 and the walk is dropped, so both frames
    // come from the attack.
    a.Advance(0.05f);
    EXPECT_EQ(a.InstanceState().z, 1.0f);
    EXPECT_EQ(a.InstanceState().x, a.InstanceState().y);
    // Bad indices change nothing.
    a.PlayAnimation(-1);
    a.CrossFade(99, 0.1f);
    EXPECT_EQ(a.CurrentAnimation(), attack);
}

TEST_F(InstancingTest, EnemiesOfOneKindAreOneInstancedDraw) {
    AddCamera("cam", 0, {0, 40, -1});
    std::vector<AnimationInstancing*> walkers;
    for (int i = 0; i < 2500; ++i)
        walkers.push_back(&Enemy("Walker", {static_cast<float>(i % 50), 0, static_cast<float>(i / 50)}));
    // The crawlers get a mesh of their own, which keeps them out of the walkers' draws. Enemies
    // hold only a plain pointer, so this owner has to live through the frame.
    auto crawlerMesh = MakeQuadMesh();
    for (int i = 0; i < 3; ++i)
        Enemy("Crawler", {-5, 0, static_cast<float>(i)}).SharedMesh = crawlerMesh.get();
    Enemy("Nobody");  // no such model: not drawn
    for (auto* w : walkers) w->PlayAnimation(w->FindAnimation("Walk"));
    walkers[7]->GetEntity().SetActive(false);
    Frame();
    auto draws = recorder.DrawsOf("cam");
    // The 2499 active walkers exceed kMaxInstances and split into two draws; the three crawlers
    // make the third.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->InstanceCount, RenderWorld::kMaxInstances);
    EXPECT_EQ(draws[1]->InstanceCount, 2499 - RenderWorld::kMaxInstances);
    EXPECT_EQ(draws[2]->InstanceCount, 3);
    EXPECT_EQ(draws[0]->Values.GetInt("_AnimBoneCount"), 8);
    EXPECT_TRUE(draws[0]->Values.GetTexture("_AnimTex"));
    // Walker 7 is inactive and leaves no gap: walkers 0 to 6 fill slots 0 to 6, walker 8 takes
    // slot 7 and walker 9 takes slot 8.
    EXPECT_EQ(draws[0]->Instances[8].Position(), walkers[9]->GetTransform().Position());
    EXPECT_EQ(draws[0]->Instances[8].Data, walkers[9]->InstanceState());
}

class AnimatorTest : public RecordingScene {};

TEST_F(AnimatorTest, AnimStateSelectsTheHeroClipAndMovesItsBones) {
    const CreatureKind& hero = *Creatures::Find("Hero");
    Entity& player = S().CreateEntity("player");
    Transform& root = Creatures::BuildArmature(S(), &player.GetTransform(), hero);
    Animator& anim = root.GetEntity().AddComponent<Animator>(&Creatures::HeroController());
    Transform* leg = root.Find("Hips/LegL");
    Transform* hips = root.Find("Hips");
    ASSERT_TRUE(leg && hips);
    Frame();
    EXPECT_EQ(anim.CurrentStateName(), "Idle#0");
    anim.SetInteger("AnimState", 2);
    // Setting a parameter the controller does not have must be harmless: AnimState still reads 2
    // afterwards.
    anim.SetInteger("NoSuchParameter", 5);
    EXPECT_EQ(anim.GetInteger("AnimState"), 2);
    Frame(10);
    EXPECT_EQ(anim.CurrentStateName(), "Run#2");
    std::vector<float> swing;
    // The leg passes through its rest angle while running, so a single frame could catch it there.
    // The largest angle over 18 frames is judged instead.
    for (int i = 0; i < 18; ++i) {
        Frame();
        swing.push_back(glm::degrees(glm::angle(leg->LocalRotation())));
    }
    EXPECT_GT(*std::max_element(swing.begin(), swing.end()), 30.0f) << "the running leg swings";
    anim.SetInteger("AnimState", 12);
    Frame(45);
    EXPECT_EQ(anim.CurrentStateName(), "Defeated#12");
    // Defeated does not loop: the hero stays down.
    const float lying = hips->LocalPosition().y;
    Frame(15);
    EXPECT_FLOAT_EQ(hips->LocalPosition().y, lying);
    // A hero frozen upright would also keep its height, so the hips must in addition lie at least
    // 0.5 below their rest position.
    EXPECT_LT(lying, hero.Bones[1].Rest.y - 0.5f);
}

TEST_F(AnimatorTest, AChangeOfStateBlendsFromThePreviousPose) {
    const CreatureKind& hero = *Creatures::Find("Hero");
    Entity& e = S().CreateEntity("hero");
    Transform& root = Creatures::BuildArmature(S(), &e.GetTransform(), hero);
    // A copy, because the longer transition must not leak into the controller other heroes share.
    // The Animator is given its address, so the copy has to outlive the frames below.
    AnimatorController ctl = Creatures::HeroController();
    ctl.TransitionDuration = 0.5f;
    Animator& anim = root.GetEntity().AddComponent<Animator>(&ctl);
    Transform* hips = root.Find("Hips");
    Frame();
    const float standing = hips->LocalPosition().y;
    anim.SetInteger("AnimState", 12);
    Frame();
    const float early = hips->LocalPosition().y;
    Frame(30);
    const float down = hips->LocalPosition().y;
    // The first frame of the fade is still mostly the old pose.
    EXPECT_LT(standing - early, 0.25f * (standing - down));
}

TEST(MeshGenerators, ShapesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        const char* name;
        MeshParams params;
        glm::vec3 min, max;
        bool convex;
    };
    const Case cases[] = {
        {"cube", {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"sphere", {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"capsule", {}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"cylinder", MeshParams().Set("height", 1), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"cone", {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"gem", {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {"coin", {}, {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f}, true},
        {"plane", MeshParams().Set("width", 4).Set("depth", 2), {-2, 0, -1}, {2, 0, 1}, false},
        {"ring", {}, {-1, 0, -1}, {1, 0, 1}, false},
        {"circle", MeshParams().Set("radius", 2), {-2, 0, -2}, {2, 0, 2}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto mesh = MeshGenerators::Create(c.name, c.params, &error);
        ASSERT_TRUE(mesh) << c.name << ": " << error;
        const Bounds& b = mesh->GetBounds();
        EXPECT_NEAR(glm::length(b.Min - c.min), 0.0f, 2e-3f) << c.name;
        EXPECT_NEAR(glm::length(b.Max - c.max), 0.0f, 2e-3f) << c.name;
        const MeshData& d = mesh->Data();
        ASSERT_EQ(d.normals.size(), d.vertices.size()) << c.name;
        for (std::size_t t = 0; t < d.indices.size(); t += 3) {
            const glm::vec3 p0 = d.vertices[d.indices[t]], p1 = d.vertices[d.indices[t + 1]],
                            p2 = d.vertices[d.indices[t + 2]];
            // The winding order of the corners sets the direction of this cross product, and its
            // length is twice the triangle's area. Triangles collapsed to a line or point have no
            // direction and are skipped below.
            const glm::vec3 f = glm::cross(p1 - p0, p2 - p0);
            if (glm::length(f) < 1e-9f) continue;
            const glm::vec3 centre = (p0 + p1 + p2) / 3.0f;
            // Front faces point away from the centre (or up, for the flat shapes).
            const glm::vec3 out = c.convex ? centre : glm::vec3(0, 1, 0);
            // The convex shapes are centred on the origin, so a triangle's own midpoint serves as
            // its outward direction. A triangle wound the wrong way gives a negative value here.
            ASSERT_GT(glm::dot(f, out), 0) << c.name << " triangle " << t / 3;
            ASSERT_GT(glm::dot(d.normals[d.indices[t]], out), -1e-4f) << c.name;
        }
    }
    // The ring has its hole.
    auto ring = MeshGenerators::Create("ring", MeshParams().Set("inner", 0.5f));
    // The bounds above would be the same for a full disc, so only the distance of the vertices
    // from the origin shows the hole.
    for (const glm::vec3& v : ring->Data().vertices) EXPECT_GE(glm::length(v), 0.5f - 1e-4f);
}

TEST(MeshGenerators, BadRequestsAreRefused) {
    // One broken rule per row: an unknown shape, too few segments, a negative size, an inner
    // radius beyond the outer one, and an unknown creature kind.
    const std::pair<const char*, MeshParams> bad[] = {
        {"teapot", {}},
        {"sphere", MeshParams().Set("segments", 2)},
        {"cube", MeshParams().Set("size", -1)},
        {"ring", MeshParams().Set("inner", 2).Set("outer", 1)},
        {"creature",
         [] {
             // Kind is a plain field without a chained setter, so a lambda called on the spot
             // builds the value inside the table.
             MeshParams p;
             p.Kind = "Dragon";
             return p;
         }()},
    };
    for (auto& [name, params] : bad) {
        // Fresh for each row, so a non-empty text must come from this call and not from an earlier
        // refusal.
        std::string error;
        EXPECT_FALSE(MeshGenerators::Create(name, params, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    MeshParams crawler;
    crawler.Kind = "Crawler";
    auto body = MeshGenerators::Create("creature", crawler);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Skin().size(), body->Data().vertices.size());
    // x is a bone index and has to stay within the eight bones, so 7 is the highest allowed.
    for (const glm::vec4& s : body->Skin()) EXPECT_LT(s.x, 8.0f);
}

}  // namespace
}  // namespace vesk::test
