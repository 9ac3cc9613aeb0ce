#pragma once
// The creature kinds the game animates: a skeleton of bones (offsets from the parent at rest, no
// rest rotation), body parts bound rigidly to bones, and procedural clips ("Idle", "Walk",
// "Attack"; the hero also "Run" and "Defeated"). The mesh generator, the animation baker and the
// hero's armature all read these, so bone order and clip content agree everywhere.
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/anim/animation_clip.h"

namespace vesk {

class AnimatorController;
class Material;
class Mesh;
class Scene;
class Transform;

struct BoneDef {
    std::string Name;
    int Parent = -1;
    glm::vec3 Rest{0.0f};  ///< offset from the parent bone
};

enum class PartShape : int { Box = 0, Ellipsoid = 1 };

struct PartDef {
    int Bone = 0;
    PartShape Shape = PartShape::Box;
    glm::vec3 Center{0.0f};  ///< in the bone's space
    glm::vec3 Size{1.0f};
    glm::vec4 Color{1.0f};
};

struct CreatureKind {
    std::string Name;
    std::vector<BoneDef> Bones;  ///< parents before children; bone 0 is the root
    std::vector<PartDef> Parts;
    std::vector<AnimationClip> Clips;

    int FindBone(std::string_view name) const;
    /// The path of a bone below the root ("Hips/Spine"); "" for the root.
    std::string BonePath(int bone) const;
    const AnimationClip* FindClip(std::string_view name) const;
    /// Bone positions in the creature's space at rest.
    glm::vec3 RestPosition(int bone) const;
    /// Model-space bone matrices of one frame of a clip (bones without a track stay at rest).
    void PoseMatrices(const AnimationClip& clip, int frame, std::vector<glm::mat4>& out) const;
    /// Skinning matrices (pose x inverse rest) of one frame: what the baked data stores.
    void SkinMatrices(const AnimationClip& clip, int frame, std::vector<glm::mat4>& out) const;
};

class Creatures {
public:
    static const std::vector<CreatureKind>& All();
    static const CreatureKind* Find(std::string_view name);

    /// The body mesh of a kind in its rest pose, with each vertex bound to its part's bone.
    static void BuildBody(const CreatureKind& kind, float scale, Mesh& out);
    /// Entities for the bones below `parent` (named as the bones, at their rest offsets); with a
    /// material, each bone also gets its body parts as renderers. Returns the root bone's transform.
    static Transform& BuildArmature(Scene& scene, Transform* parent, const CreatureKind& kind,
                                    Material* partMaterial = nullptr);
    /// The hero's states by its integer parameter "AnimState": Idle 0, Running 2, Defeated 12
    /// (the other values the game defines map to the nearest of these).
    static const AnimatorController& HeroController();
};

}  // namespace vesk
