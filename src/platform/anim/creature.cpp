/*
 * Builds each creature kind in code: bones first, then body parts, then clips, because clip
 * building looks bones up by name. Pose functions turn a phase into rotations and offsets, which
 * MakeClip samples into tracks keyed by bone path; PoseMatrices finds the tracks by the same path
 * and chains them from parent to child. The set is built once and kept for the life of the
 * process, so pointers into it, such as the clips in the hero's controller, stay valid.
 */
#include "platform/anim/creature.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {
namespace {
constexpr float kPi = glm::pi<float>();

// Angles are in degrees. The product applies the z turn first, then x, then y, so an arm's
// sideways tilt comes before its swing.
glm::quat Rot(float xDeg, float yDeg = 0, float zDeg = 0) {
    return glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
}

// A pose function: the local rotation (and position offset) of each bone at phase p in [0, 1).
using PoseFn = void (*)(const CreatureKind& k, float p, std::vector<glm::quat>& rot,
                        std::vector<glm::vec3>& pos);

// Samples the pose function at 30 frames a second, plus one frame so that both ends are stored:
// 0.8 s gives 24 + 1 = 25 frames with phases 0, 1/24 and so on up to 1. The duration must round to
// at least one frame interval, because the phase is divided by frames - 1.
AnimationClip MakeClip(const CreatureKind& k, const char* name, float seconds, bool loop, PoseFn fn,
                       const std::vector<int>& movedBones) {
    AnimationClip c;
    c.Name = name;
    c.Loop = loop;
    c.FrameRate = 30.0f;
    const int frames = static_cast<int>(std::lround(seconds * c.FrameRate)) + 1;
    const std::size_t nb = k.Bones.size();
    std::vector<glm::quat> rot(nb);
    std::vector<glm::vec3> pos(nb);
    // The root gets no track and so stays at rest. Track b - 1 therefore belongs to bone b, which
    // the sampling loop relies on.
    for (std::size_t b = 1; b < nb; ++b) {
        BoneTrack t;
        t.Path = k.BonePath(static_cast<int>(b));
        c.Tracks.push_back(t);
    }
    for (int f = 0; f < frames; ++f) {
        const float p = loop ? static_cast<float>(f) / static_cast<float>(frames - 1)
                             : static_cast<float>(f) / static_cast<float>(frames - 1);
        // Every frame starts from the rest pose: pose functions write only the bones they move and
        // add to positions, so offsets would otherwise pile up from frame to frame.
        for (std::size_t b = 0; b < nb; ++b) {
            rot[b] = glm::quat(1, 0, 0, 0);
            pos[b] = k.Bones[b].Rest;
        }
        fn(k, p, rot, pos);
        for (std::size_t b = 1; b < nb; ++b) {
            BoneTrack& t = c.Tracks[b - 1];
            t.Rotations.push_back(rot[b]);
            bool moved = false;
            // Offsets are stored only for the listed bones; a shift given to another bone is
            // dropped, and PoseMatrices uses its rest offset.
            for (int m : movedBones) moved = moved || m == static_cast<int>(b);
            if (moved) t.Positions.push_back(pos[b]);
        }
    }
    return c;
}

// The result is used directly as a vector index, so each name a pose function asks for must exist
// in the kind's skeleton; FindBone gives -1 for an unknown one.
int B(const CreatureKind& k, const char* n) {
    return k.FindBone(n);
}

// --- bipeds ---------------------------------------------------------------------------------
void BipedIdle(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    // One full sine period per clip, so phase 1 repeats phase 0 and the loop closes. The head's
    // sideways turn is shifted by one radian, which keeps the period.
    const float s = std::sin(p * 2 * kPi);
    r[B(k, "Spine")] = Rot(2.0f * s);
    r[B(k, "Head")] = Rot(-3.0f * s, 4.0f * std::sin(p * 2 * kPi + 1.0f));
    r[B(k, "ArmL")] = Rot(4.0f * s, 0, -6);
    r[B(k, "ArmR")] = Rot(-4.0f * s, 0, 6);
    pos[B(k, "Hips")].y += 0.02f * s;
}

// Each arm counters the leg on its own side at 0.8 of the angle: with amp 30 at p = 0.25, LegL is
// at 30 degrees and ArmL at -24.
void BipedWalk(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos,
               float amp) {
    const float s = std::sin(p * 2 * kPi);
    r[B(k, "LegL")] = Rot(amp * s);
    r[B(k, "LegR")] = Rot(-amp * s);
    r[B(k, "ArmL")] = Rot(-0.8f * amp * s, 0, -5);
    r[B(k, "ArmR")] = Rot(0.8f * amp * s, 0, 5);
    r[B(k, "Spine")] = Rot(6.0f, 5.0f * s);
    // Highest when the legs pass each other (p = 0, 0.5, 1) and lowest at full stride, so the body
    // bobs twice per cycle.
    pos[B(k, "Hips")].y += 0.06f * std::fabs(std::cos(p * 2 * kPi));
}
void BipedWalk30(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    BipedWalk(k, p, r, pos, 30.0f);
}
void BipedRun(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    BipedWalk(k, p, r, pos, 45.0f);
    // Must follow BipedWalk, which also sets the spine; this replaces its 6 degree lean with 14.
    r[B(k, "Spine")] = Rot(14.0f, 6.0f * std::sin(p * 2 * kPi));
}

void BipedAttack(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>&) {
    // Both arms swing up and forward, then strike down.
    const float raise = p < 0.5f ? p / 0.5f : 1.0f - (p - 0.5f) / 0.5f;
    // raise goes from 0 to 1 at mid-clip and back. The sine slows the arms near the top: at p =
    // 0.25 raise is 0.5 and they are already at about -78 degrees.
    const float arm = -110.0f * std::sin(raise * kPi * 0.5f);
    r[B(k, "ArmL")] = Rot(arm, 0, -8);
    r[B(k, "ArmR")] = Rot(arm, 0, 8);
    r[B(k, "Spine")] = Rot(-8.0f + 22.0f * (1.0f - raise));
    r[B(k, "Head")] = Rot(6.0f * raise);
}

void BipedDefeated(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    const float t = 1.0f - (1.0f - p) * (1.0f - p);  // eases out
    r[B(k, "Hips")] = Rot(-80.0f * t);
    // The drop is not scaled by height: the hero's hips rest at 0.95 * 1.7 / 1.8 = 0.90 and end
    // near 0.20.
    pos[B(k, "Hips")].y -= 0.7f * t;
    r[B(k, "ArmL")] = Rot(-40.0f * t, 0, -50.0f * t);
    r[B(k, "ArmR")] = Rot(-40.0f * t, 0, 50.0f * t);
    r[B(k, "LegL")] = Rot(30.0f * t);
    r[B(k, "LegR")] = Rot(20.0f * t);
}

// --- four legs ------------------------------------------------------------------------------
void QuadIdle(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    const float s = std::sin(p * 2 * kPi);
    r[B(k, "Head")] = Rot(5.0f * s, 8.0f * std::sin(p * 2 * kPi + 0.5f));
    r[B(k, "Tail")] = Rot(0, 20.0f * s);
    pos[B(k, "Body")].y += 0.015f * s;
}

void QuadWalk(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    const float s = std::sin(p * 2 * kPi);
    // Diagonal legs move together. The tail's swing and the head's nod run at twice the rate,
    // still in whole periods, so the loop closes.
    r[B(k, "LegFL")] = Rot(35.0f * s);
    r[B(k, "LegBR")] = Rot(35.0f * s);
    r[B(k, "LegFR")] = Rot(-35.0f * s);
    r[B(k, "LegBL")] = Rot(-35.0f * s);
    r[B(k, "Tail")] = Rot(10, 25.0f * std::sin(p * 4 * kPi));
    r[B(k, "Head")] = Rot(4.0f * std::sin(p * 4 * kPi));
    pos[B(k, "Body")].y += 0.04f * std::fabs(std::cos(p * 2 * kPi));
}

void QuadAttack(const CreatureKind& k, float p, std::vector<glm::quat>& r, std::vector<glm::vec3>& pos) {
    // Rear up and bite forward.
    const float up = std::sin(p * kPi);
    r[B(k, "Body")] = Rot(-25.0f * up);
    // The head is a child of the body, so 35 degrees against the body's -25 leaves it pointing 10
    // degrees down at the peak.
    r[B(k, "Head")] = Rot(35.0f * up);
    r[B(k, "LegFL")] = Rot(-60.0f * up);
    r[B(k, "LegFR")] = Rot(-60.0f * up);
    pos[B(k, "Body")].y += 0.15f * up;
    pos[B(k, "Body")].z += 0.2f * up;
}

// Proportions are written for a figure 1.8 units tall and scaled by height / 1.8, so 2.6 gives
// about 1.44. bulk widens the torso, the limbs and the joint spacing, but not the head or any
// height.
CreatureKind MakeBiped(const char* name, float height, glm::vec4 body, glm::vec4 limb, glm::vec4 head,
                       float bulk, bool hero) {
    CreatureKind k;
    k.Name = name;
    const float s = height / 1.8f;
    // Parents are positions in this list and must come before their children. The part list uses
    // the same numbers, so inserting or moving a bone means renumbering both.
    k.Bones = {{"Root", -1, {0, 0, 0}},
               {"Hips", 0, {0, 0.95f * s, 0}},
               {"Spine", 1, {0, 0.1f * s, 0}},
               {"Head", 2, {0, 0.75f * s, 0}},
               {"ArmL", 2, {-(0.3f + 0.1f * bulk) * s, 0.62f * s, 0}},
               {"ArmR", 2, {(0.3f + 0.1f * bulk) * s, 0.62f * s, 0}},
               {"LegL", 1, {-0.16f * s * bulk, 0, 0}},
               {"LegR", 1, {0.16f * s * bulk, 0, 0}}};
    const glm::vec4 eye(0.08f, 0.08f, 0.1f, 1.0f);
    // Limb boxes are centred below their joint so that they swing from the top. A leg centred at
    // -0.46 and 0.92 long reaches from the hip joint at 0.95 down to 0.03, all times s.
    k.Parts = {
        {2, PartShape::Box, {0, 0.35f * s, 0}, {0.55f * s * bulk, 0.72f * s, 0.34f * s * bulk}, body},
        {3, PartShape::Ellipsoid, {0, 0.2f * s, 0}, {0.44f * s, 0.46f * s, 0.44f * s}, head},
        {3, PartShape::Box, {-0.09f * s, 0.24f * s, 0.2f * s}, {0.07f * s, 0.07f * s, 0.06f * s}, eye},
        {3, PartShape::Box, {0.09f * s, 0.24f * s, 0.2f * s}, {0.07f * s, 0.07f * s, 0.06f * s}, eye},
        {4, PartShape::Box, {0, -0.3f * s, 0}, {0.15f * s * bulk, 0.62f * s, 0.15f * s * bulk}, limb},
        {5, PartShape::Box, {0, -0.3f * s, 0}, {0.15f * s * bulk, 0.62f * s, 0.15f * s * bulk}, limb},
        {6, PartShape::Box, {0, -0.46f * s, 0}, {0.19f * s * bulk, 0.92f * s, 0.22f * s * bulk}, limb},
        {7, PartShape::Box, {0, -0.46f * s, 0}, {0.19f * s * bulk, 0.92f * s, 0.22f * s * bulk}, limb},
    };
    const std::vector<int> hips{k.FindBone("Hips")};
    k.Clips.push_back(MakeClip(k, "Idle", 2.0f, true, BipedIdle, hips));
    k.Clips.push_back(MakeClip(k, "Walk", 1.0f, true, BipedWalk30, hips));
    k.Clips.push_back(MakeClip(k, "Attack", 0.8f, true, BipedAttack, hips));
    if (hero) {
        k.Clips.push_back(MakeClip(k, "Run", 0.6f, true, BipedRun, hips));
        k.Clips.push_back(MakeClip(k, "Defeated", 1.0f, false, BipedDefeated, hips));
    }
    return k;
}

// Sizes are in final units, with no height scale. Leg joints rest at 0.55 - 0.05 = 0.5 and the leg
// boxes are 0.5 long, so the feet just touch y = 0.
CreatureKind MakeCrawler() {
    CreatureKind k;
    k.Name = "Crawler";
    k.Bones = {{"Root", -1, {0, 0, 0}},
               {"Body", 0, {0, 0.55f, 0}},
               {"Head", 1, {0, 0.1f, 0.6f}},
               {"LegFL", 1, {-0.33f, -0.05f, 0.38f}},
               {"LegFR", 1, {0.33f, -0.05f, 0.38f}},
               {"LegBL", 1, {-0.33f, -0.05f, -0.38f}},
               {"LegBR", 1, {0.33f, -0.05f, -0.38f}},
               {"Tail", 1, {0, 0.05f, -0.58f}}};
    const glm::vec4 body(0.55f, 0.25f, 0.6f, 1), leg(0.35f, 0.15f, 0.4f, 1), eye(0.95f, 0.85f, 0.2f, 1);
    k.Parts = {{1, PartShape::Ellipsoid, {0, 0, 0}, {0.8f, 0.45f, 1.25f}, body},
               {2, PartShape::Ellipsoid, {0, 0, 0.15f}, {0.42f, 0.36f, 0.42f}, body},
               {2, PartShape::Box, {-0.1f, 0.08f, 0.34f}, {0.08f, 0.08f, 0.05f}, eye},
               {2, PartShape::Box, {0.1f, 0.08f, 0.34f}, {0.08f, 0.08f, 0.05f}, eye},
               {3, PartShape::Box, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, leg},
               {4, PartShape::Box, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, leg},
               {5, PartShape::Box, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, leg},
               {6, PartShape::Box, {0, -0.25f, 0}, {0.12f, 0.5f, 0.12f}, leg},
               {7, PartShape::Box, {0, 0, -0.25f}, {0.1f, 0.1f, 0.5f}, leg}};
    const std::vector<int> body1{k.FindBone("Body")};
    k.Clips.push_back(MakeClip(k, "Idle", 2.0f, true, QuadIdle, body1));
    k.Clips.push_back(MakeClip(k, "Walk", 0.8f, true, QuadWalk, body1));
    k.Clips.push_back(MakeClip(k, "Attack", 0.7f, true, QuadAttack, body1));
    return k;
}

// HeroController dereferences the kind found as "Hero" and takes its Run and Defeated clips, so
// that name and its last argument must stay.
std::vector<CreatureKind> MakeAll() {
    std::vector<CreatureKind> v;
    v.push_back(MakeBiped("Walker", 1.8f, {0.35f, 0.62f, 0.3f, 1}, {0.25f, 0.45f, 0.22f, 1},
                          {0.45f, 0.72f, 0.38f, 1}, 1.0f, false));
    v.push_back(MakeCrawler());
    v.push_back(MakeBiped("Brute", 2.6f, {0.62f, 0.3f, 0.22f, 1}, {0.45f, 0.2f, 0.15f, 1},
                          {0.7f, 0.38f, 0.3f, 1}, 1.6f, false));
    v.push_back(MakeBiped("Hero", 1.7f, {0.2f, 0.45f, 0.85f, 1}, {0.85f, 0.75f, 0.6f, 1},
                          {0.95f, 0.82f, 0.68f, 1}, 1.0f, true));
    return v;
}
}  // namespace

int CreatureKind::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < Bones.size(); ++i)
        if (Bones[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Walks up the parents, putting each name in front, and stops before bone 0: a biped's bone 3
// gives "Hips/Spine/Head". Tracks are stored and looked up by this string.
std::string CreatureKind::BonePath(int bone) const {
    std::string path;
    for (int b = bone; b > 0; b = Bones[static_cast<std::size_t>(b)].Parent)
        path = path.empty() ? Bones[static_cast<std::size_t>(b)].Name
                            : Bones[static_cast<std::size_t>(b)].Name + "/" + path;
    return path;
}

const AnimationClip* CreatureKind::FindClip(std::string_view name) const {
    for (const AnimationClip& c : Clips)
        if (c.Name == name) return &c;
    return nullptr;
}

// Adding offsets is enough because bones have no rest rotation. The walker's head, at scale 1,
// rests at 0.95 + 0.1 + 0.75 = 1.8.
glm::vec3 CreatureKind::RestPosition(int bone) const {
    glm::vec3 p(0.0f);
    for (int b = bone; b >= 0; b = Bones[static_cast<std::size_t>(b)].Parent)
        p += Bones[static_cast<std::size_t>(b)].Rest;
    return p;
}

// Each local matrix is multiplied by its parent's finished one from the same pass, so a parent
// listed after its child would supply a stale matrix.
void CreatureKind::PoseMatrices(const AnimationClip& clip, int frame, std::vector<glm::mat4>& out) const {
    out.resize(Bones.size());
    for (std::size_t b = 0; b < Bones.size(); ++b) {
        glm::quat r(1, 0, 0, 0);
        glm::vec3 p = Bones[b].Rest;
        const int track = b == 0 ? -1 : clip.FindTrack(BonePath(static_cast<int>(b)));
        if (track >= 0) {
            const BoneTrack& t = clip.Tracks[static_cast<std::size_t>(track)];
            // A frame outside the clip holds the nearest end: 40 in a 25-frame clip uses 24. The
            // track needs at least one rotation for the clamp range to be valid.
            const std::size_t f =
                static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(t.Rotations.size()) - 1));
            r = t.Rotations[f];
            // An empty list means the rest offset; otherwise there must be one entry per rotation,
            // as the index is shared.
            if (!t.Positions.empty()) p = t.Positions[f];
        }
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(r);
        out[b] = Bones[b].Parent < 0 ? local : out[static_cast<std::size_t>(Bones[b].Parent)] * local;
    }
}

void CreatureKind::SkinMatrices(const AnimationClip& clip, int frame, std::vector<glm::mat4>& out) const {
    // The rest offset is taken off only after all poses are done, because children in PoseMatrices
    // need their parent's unmodified matrix. With every bone at rest the results are identities.
    PoseMatrices(clip, frame, out);
    for (std::size_t b = 0; b < Bones.size(); ++b)
        out[b] = out[b] * glm::translate(glm::mat4(1.0f), -RestPosition(static_cast<int>(b)));
}

const std::vector<CreatureKind>& Creatures::All() {
    static const std::vector<CreatureKind>* all = new std::vector<CreatureKind>(MakeAll());
    return *all;
}

const CreatureKind* Creatures::Find(std::string_view name) {
    for (const CreatureKind& k : All())
        if (k.Name == name) return &k;
    return nullptr;
}

void Creatures::BuildBody(const CreatureKind& kind, float scale, Mesh& out) {
    MeshData& m = out.Data();
    for (const PartDef& part : kind.Parts) {
        const std::size_t first = m.vertices.size();
        const glm::vec3 c = kind.RestPosition(part.Bone) + part.Center;
        if (part.Shape == PartShape::Box)
            MeshGenerators::Box(m, c, part.Size, part.Color);
        else
            MeshGenerators::Ellipsoid(m, c, part.Size * 0.5f, 12, 8, part.Color);
        for (std::size_t i = first; i < m.vertices.size(); ++i) {
            m.vertices[i] *= scale;
            // Full weight on the first bone makes the part move rigidly. One entry is added per
            // vertex to keep both lists in step.
            out.Skin().push_back(glm::vec4(static_cast<float>(part.Bone), 0.0f, 1.0f, 0.0f));
        }
    }
}

Transform& Creatures::BuildArmature(Scene& scene, Transform* parent, const CreatureKind& kind,
                                    Material* partMaterial) {
    std::vector<Transform*> bones(kind.Bones.size(), nullptr);
    for (std::size_t b = 0; b < kind.Bones.size(); ++b) {
        const BoneDef& def = kind.Bones[b];
        Transform* p = def.Parent < 0 ? parent : bones[static_cast<std::size_t>(def.Parent)];
        Entity& e = scene.CreateEntity(def.Name, p);
        e.GetTransform().SetLocalPosition(def.Rest);
        bones[b] = &e.GetTransform();
        if (partMaterial) {
            for (std::size_t i = 0; i < kind.Parts.size(); ++i) {
                const PartDef& part = kind.Parts[i];
                if (part.Bone != static_cast<int>(b)) continue;
                // One mesh per part kind and size, shared by every armature of the kind.
                static std::vector<std::unique_ptr<Mesh>>* cache = new std::vector<std::unique_ptr<Mesh>>();
                // The key is the kind's name and the part's index, such as Hero/0, so kinds with
                // equal names would share meshes. The cache holds unique_ptrs, so the renderers'
                // mesh pointers survive its growth.
                const std::string key = kind.Name + "/" + std::to_string(i);
                Mesh* mesh = nullptr;
                for (auto& mp : *cache)
                    if (mp->Name == key) mesh = mp.get();
                if (!mesh) {
                    cache->push_back(std::make_unique<Mesh>(key));
                    mesh = cache->back().get();
                    // Geometry stays in the bone's space, unlike in BuildBody, because the part's
                    // entity hangs below the bone and inherits its position.
                    if (part.Shape == PartShape::Box)
                        MeshGenerators::Box(mesh->Data(), part.Center, part.Size, part.Color);
                    else
                        MeshGenerators::Ellipsoid(mesh->Data(), part.Center, part.Size * 0.5f, 12, 8,
                                                  part.Color);
                    mesh->Apply();
                }
                Entity& pe = scene.CreateEntity(def.Name + " part", &e.GetTransform());
                pe.AddComponent<MeshRenderer>(mesh, partMaterial);
            }
        }
    }
    return *bones[0];
}

const AnimatorController& Creatures::HeroController() {
    static const AnimatorController* c = [] {
        auto* ctl = new AnimatorController();
        const CreatureKind& hero = *Find("Hero");
        ctl->Parameters.push_back({"AnimState", 0});
        // AnimState: Idle 0, Crawling 1, Running 2, RunningLeftInjured 3, RunningRightInjured 4, Rolling 5,
        // Jumping 6, FinalPose 7, Blob 8, Slide 9, Climb 10, Cheering 11, Defeated 12.
        const char* clipFor[13] = {"Idle", "Walk", "Run", "Run",  "Run",  "Run",     "Run",
                                   "Idle", "Idle", "Run", "Walk", "Idle", "Defeated"};
        // The number in the name keeps states apart where clips repeat, as in Run#2 and Run#3. The
        // bound must match the size of clipFor.
        for (int v = 0; v < 13; ++v) {
            AnimatorState s;
            s.Name = std::string(clipFor[v]) + "#" + std::to_string(v);
            s.Clip = hero.FindClip(clipFor[v]);
            s.Parameter = 0;
            s.Value = v;
            ctl->States.push_back(s);
        }
        ctl->DefaultState = 0;
        return ctl;
    }();
    return *c;
}

}  // namespace vesk
