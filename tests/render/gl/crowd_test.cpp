// An instanced crowd played from baked animation: the marker each enemy carries on its right hand
// lands on the screen where the same skinning done on the CPU puts it.
#include "gl_fixture.h"
#include "platform/anim/animation_instancing.h"
#include "platform/anim/creature.h"
#include "platform/scene/transform.h"

namespace vesk::test {
namespace {

// Compares instanced, GPU-skinned crowds with what the CPU works out from the same baked animation
// data. Entities find that data through a key in the shared AnimationDataStore, so it has to be
// added or loaded before their components are asked whether they are loaded. After some frames the
// tests read pixels at projected world positions. One test follows a marker bound to a single
// bone, the other loads the baked asset file and checks bodies and the number of draws.
class CrowdTest : public GlScene {};

TEST_F(CrowdTest, MarkersFollowTheCpuSkinningOfTheirBone) {
    const CreatureKind& walker = *Creatures::Find("Walker");
    // The key is the link to the components: each enemy below sets the same string as its
    // DataPath.
    AnimationDataStore::Current().Add("test/crowd",
                                      std::make_unique<BakedAnimation>(BakedAnimation::Bake({&walker})));
    const BakedAnimation& data = *AnimationDataStore::Current().Data("test/crowd");
    const int arm = walker.FindBone("ArmR");
    // A point 0.6 below the arm bone's rest position, in the model's rest pose. The marker box is
    // built around it, and SkinPoint later moves this same point.
    const glm::vec3 hand = walker.RestPosition(arm) + glm::vec3(0, -0.6f, 0);
    Mesh marker("marker");
    MeshGenerators::Box(marker.Data(), hand, glm::vec3(0.5f), {1, 0, 1, 1});
    // Every vertex gets the same four values, with the bone index first, that are handed to
    // SkinPoint below. The box therefore moves rigidly with the arm, and its centre can be
    // compared with one skinned point.
    marker.Skin().assign(marker.Data().vertices.size(), glm::vec4(static_cast<float>(arm), 0, 1, 0));
    marker.Apply();
    Material& mat = MakeMaterial("anim_instanced", {1, 1, 1, 1});

    // The target is slightly off in z because a view straight down would be parallel to the
    // world's up axis and leave the roll undefined.
    Camera& cam = AddCamera("main", {0, 20, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    // Half the view height in world units: 10 units over 90 pixels gives 9 pixels per unit.
    cam.OrthographicSize = 5;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};

    struct Spec {
        glm::vec3 pos;
        float yaw;
        const char* clip;
        float speed;
        const char* fadeTo;
    };
    // The enemies stand at least 4 units, or 36 pixels, apart, while the search below reaches
    // about 10 pixels. They differ in facing, clip and speed, so values mixed up between instances
    // would show.
    const Spec specs[] = {{{-3, 0, -2}, 0, "Attack", 1, nullptr},
                          {{3, 0, -2}, 90, "Walk", 1.3f, nullptr},
                          {{-3, 0, 2}, 200, "Idle", 1, "Attack"},
                          {{3, 0, 2}, 45, "Attack", 0.5f, nullptr}};
    std::vector<AnimationInstancing*> crowd;
    for (const Spec& s : specs) {
        Entity& e = S().CreateEntity("enemy");
        e.GetTransform().SetPosition(s.pos);
        e.GetTransform().SetEulerAngles({0, s.yaw, 0});
        auto& a = e.AddComponent<AnimationInstancing>("Walker");
        a.DataPath = "test/crowd";
        a.SharedMesh = &marker;
        a.SharedMaterial = &mat;
        ASSERT_TRUE(a.IsLoaded());
        a.PlayAnimation(a.FindAnimation(s.clip));
        a.PlaybackSpeed = s.speed;
        crowd.push_back(&a);
    }
    EXPECT_EQ(crowd[0]->FindAnimation("Dance"), -1);
    Frame(6);
    // The fade starts after six frames of Idle. Four more frames of 1/30 s make about 0.13 s of
    // the 0.3 s, a blend near 0.44, and the two checks below make sure that a real mixture is
    // being compared.
    crowd[2]->CrossFade(crowd[2]->FindAnimation("Attack"), 0.3f);
    Frame(4);
    Save("crowd");
    ASSERT_GT(crowd[2]->InstanceState().z, 0.2f);
    ASSERT_LT(crowd[2]->InstanceState().z, 0.8f);

    for (std::size_t i = 0; i < crowd.size(); ++i) {
        // The very values the instance is drawn with go into the CPU skinning, so both sides
        // describe the same moment and the same blend.
        const glm::vec4 st = crowd[i]->InstanceState();
        const glm::mat4 m = crowd[i]->GetTransform().LocalToWorldMatrix();
        const glm::vec3 cpu = glm::vec3(
            m * glm::vec4(data.SkinPoint(walker.Bones.size(), hand, {arm, 0, 1, 0}, st.x, st.y, st.z), 1));
        const glm::vec3 expected = cam.WorldToScreenPoint(cpu);
        const glm::vec3 rest = cam.WorldToScreenPoint(glm::vec3(m * glm::vec4(hand, 1)));
        // The marker's pixels around the expected place, and their centre.
        glm::vec2 sum(0.0f);
        int n = 0;
        for (int y = static_cast<int>(expected.y) - 10; y <= static_cast<int>(expected.y) + 10; ++y)
            for (int x = static_cast<int>(expected.x) - 10; x <= static_cast<int>(expected.x) + 10; ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                if (Near(At(x, y), 255, 0, 255, 8)) {
                    // The half moves from the pixel's corner to its centre, since screen points
                    // are continuous and pixel x covers x to x + 1.
                    sum += glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    ++n;
                }
            }
        // Requires a visible patch and not a stray pixel, and also keeps the division below from
        // dividing by zero.
        ASSERT_GT(n, 6) << "enemy " << i << ": no marker near (" << expected.x << ", " << expected.y << ")";
        const glm::vec2 centre = sum / static_cast<float>(n);
        EXPECT_LT(glm::length(centre - glm::vec2(expected)), 1.0f)
            << "enemy " << i << ": marker at (" << centre.x << ", " << centre.y << "), CPU skinning says ("
            << expected.x << ", " << expected.y << ")";
        // Guards against a hollow success: if the pose equalled the rest pose, drawing without any
        // skinning would match too. 2.5 pixels are about 0.28 units.
        if (i == 0) {
            EXPECT_GT(glm::length(glm::vec2(expected - rest)), 2.5f) << "the attack moves the hand";
        }
    }
}

TEST_F(CrowdTest, TheBakedFileDrawsEachKindWithItsOwnBody) {
    // The file the build bakes into the assets, loaded the way the run controller does.
    AnimationDataStore& store = AnimationDataStore::Current();
    // Loading finishes through the task, so a frame is run before the result is asked for.
    AnimationLoadTask task = store.LoadAsync(VESK_ANIM_DATA_FILE);
    Frame();
    ASSERT_TRUE(task.IsDone());
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    Camera& cam = AddCamera("main", {0, 30, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 6;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    const char* kinds[3] = {"Walker", "Crawler", "Brute"};
    std::vector<AnimationInstancing*> enemies;
    // The column picks the kind and the row picks the clip. For example, i = 5 is a Brute at (5,
    // 0, 0) playing Walk.
    for (int i = 0; i < 9; ++i) {
        Entity& e = S().CreateEntity(kinds[i % 3]);
        e.GetTransform().SetPosition(
            {static_cast<float>(i % 3) * 5.0f - 5.0f, 0, static_cast<float>(i / 3) * 4.0f - 4.0f});
        auto& a = e.AddComponent<AnimationInstancing>(kinds[i % 3]);
        a.DataPath = VESK_ANIM_DATA_FILE;
        ASSERT_TRUE(a.IsLoaded()) << kinds[i % 3];
        a.PlayAnimation(a.FindAnimation(i < 3 ? "Idle" : i < 6 ? "Walk" : "Attack"));
        enemies.push_back(&a);
    }
    Frame(5);
    Save("baked_crowd");
    for (AnimationInstancing* a : enemies) {
        // The middle of the body, seen from above: the body's own colour.
        const Rgba c = At(cam.WorldToScreenPoint(a->GetTransform().Position() + glm::vec3(0, 1, 0)));
        // The background is black, so a missing body would sum to 0. A sum is used because each
        // kind has its own colour.
        EXPECT_GT(c.r + c.g + c.b, 150) << a->Prototype << " " << Describe(c);
    }
    // Nine enemies in three kinds: different clips within a kind must not split its draw.
    EXPECT_EQ(system->Pipeline().Stats().Draws, 3) << "one instanced draw per kind";
}

}  // namespace
}  // namespace vesk::test
