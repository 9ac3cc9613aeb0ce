#pragma once
// A creature's bones end at its joints: a hand, a foot or the top of the head is a body part
// hanging from the last bone, not a bone. Drawn as blobs over the bones alone, a character would
// have no limbs, and swinging a leg would move nothing. These points give each last bone an end
// at the far side of its body part, so the blob chain runs down the limb and swings with it.
#include "platform/anim/creature.h"

namespace vesk {

class Scene;
class Transform;

class BlobLimbEnds {
public:
    /// Adds an entity "<bone>_end" below every bone of `kind` without child bones that carries a
    /// body part, at twice the part's centre in the bone's space (the part's far side when it
    /// starts at the joint). `root` is the transform of the kind's bone 0 (as BuildArmature makes
    /// it); bones are found by name below it. Returns the number of ends added.
    static int Add(Scene& scene, Transform& root, const CreatureKind& kind);
};

}  // namespace vesk
