#include "game/blob_hero.h"

#include <vector>

#include "blobrender/blob_character_renderer.h"
#include "blobrender/blob_limb_ends.h"
#include "game/content_stand_ins.h"
#include "platform/anim/creature.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"

namespace vesk {

void BlobHero::OnStart() {
    const HeroBody* body = GetEntity().GetComponent<HeroBody>();
    const CreatureKind* kind = body ? Creatures::Find(body->kind) : nullptr;
    Transform& model = GetTransform();
    if (!kind || model.ChildCount() == 0 || GetEntity().GetComponent<BlobCharacterRenderer>()) return;
    // The armature is the model's first child (bone 0, at the hero's feet).
    Transform& root = *model.GetChild(0);
    // The body parts leave the armature (the skeleton copy takes every entity below it) and
    // stay hidden beside it.
    std::vector<MeshRenderer*> parts;
    root.GetEntity().GetComponentsInChildren(parts, true);
    for (MeshRenderer* p : parts) {
        p->GetEntity().SetActive(false);
        p->GetTransform().SetParent(&model, true);
    }
    BlobLimbEnds::Add(GetScene(), root, *kind);
    // From the hips: bone 0 stands on the ground between the feet, and the bone up to the hips
    // would fill the gap between the legs with a column of blobs.
    Transform* hips = root.ChildCount() > 0 ? root.GetChild(0) : &root;
    BlobCharacterRenderer& r = GetEntity().AddComponent<BlobCharacterRenderer>();
    r.Radius = Radius;
    r.SphereDistance = SphereDistance;
    r.BlobColor = Color;
    r.ArmatureRoot = &hips->GetEntity();
    r.Tag = SingletonBlobRenderer::MaterialTag::Blob;
}

bool UseBlobHero(TemplateStore& store) {
    Entity* hero = store.Find("Hero");
    HeroBody* body = hero ? hero->GetComponentInChildren<HeroBody>(true) : nullptr;
    if (!body) return false;
    if (!body->GetEntity().GetComponent<BlobHero>()) body->GetEntity().AddComponent<BlobHero>();
    return true;
}

}  // namespace vesk
