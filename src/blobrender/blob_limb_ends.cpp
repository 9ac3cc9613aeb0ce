/*
 * Extends a creature's armature with end points, so that bones without children get a tip to
 * swing. For each such bone, Add takes its first body part from the kind's tables, looks the
 * bone's transform up by name and creates a child entity there. Bones without a usable part or a
 * matching transform are skipped and not counted.
 */
#include "blobrender/blob_limb_ends.h"

#include <glm/geometric.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {
namespace {

// Depth first and including `t` itself; with duplicate names the first match wins.
Transform* FindBelow(Transform& t, const std::string& name) {
    if (t.GetEntity().Name() == name) return &t;
    for (int c = 0; c < t.ChildCount(); ++c)
        if (Transform* found = FindBelow(*t.GetChild(c), name)) return found;
    return nullptr;
}

}  // namespace

int BlobLimbEnds::Add(Scene& scene, Transform& root, const CreatureKind& kind) {
    int added = 0;
    for (std::size_t b = 0; b < kind.Bones.size(); ++b) {
        bool hasChild = false;
        for (const BoneDef& other : kind.Bones) hasChild = hasChild || other.Parent == static_cast<int>(b);
        if (hasChild) continue;
        // The first part of the bone is its limb (later ones are details such as eyes).
        const PartDef* part = nullptr;
        for (const PartDef& p : kind.Parts)
            if (p.Bone == static_cast<int>(b)) {
                part = &p;
                break;
            }
        // A part centred on the joint would put the end on the joint itself.
        if (!part || glm::length(part->Center) < 1e-4f) continue;
        Transform* bone = FindBelow(root, kind.Bones[b].Name);
        if (!bone) continue;
        Entity& end = scene.CreateEntity(kind.Bones[b].Name + "_end", bone);
        // A part centred at (0, -0.2, 0) puts the end at (0, -0.4, 0) in the bone's space.
        end.GetTransform().SetLocalPosition(2.0f * part->Center);
        ++added;
    }
    return added;
}

}  // namespace vesk
