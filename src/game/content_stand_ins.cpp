/*
 * Turns the descriptions that content writes on template entities into working engine components.
 * BakeTemplates walks the store by id, collects the descriptions below each template root and
 * passes them on: bodies first, then views, then heroes. Views and heroes take their materials
 * from the process-wide GameAssets cache, so equal descriptions share them. No baker looks for
 * components added earlier, so a store goes through here once per load.
 */
#include "game/content_stand_ins.h"

#include <vector>

#include "game/game_assets.h"
#include "platform/anim/animator.h"
#include "platform/anim/creature.h"
#include "platform/base/errors.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/templates.h"

namespace vesk {
namespace {

// Reads only the dimensions its shape uses: a sphere takes radius, a capsule radius and height, a
// box size. The rest are ignored.
void BakeBody(Entity& e, const PhysicsBody& b) {
    Collider* c = nullptr;
    switch (b.shape) {
        case BodyShape::Sphere:
            c = &e.AddComponent<SphereCollider>(b.radius);
            break;
        case BodyShape::Capsule:
            c = &e.AddComponent<CapsuleCollider>(b.radius, b.height);
            break;
        case BodyShape::Box:
            c = &e.AddComponent<BoxCollider>(b.size);
            break;
    }
    c->SetIsTrigger(b.trigger);
    c->SetCenter(b.center);
    if (!b.rigidbody) return;
    Rigidbody& rb = e.AddComponent<Rigidbody>();
    rb.SetMass(b.mass);
    rb.SetDrag(b.drag);
    rb.SetKinematic(b.kinematic);
    rb.SetUseGravity(b.useGravity);
    // The locks are flags joined into one value. With both at their default of true the body can
    // neither turn nor move along Y; with both false the value stays 0.
    int constraints = 0;
    if (b.lockRotation) constraints |= static_cast<int>(RigidbodyConstraints::LockRotation);
    if (b.lockHeight) constraints |= static_cast<int>(RigidbodyConstraints::LockPositionY);
    rb.SetConstraints(static_cast<RigidbodyConstraints>(constraints));
}

void BakeView(Entity& e, const MeshView& v) {
    MeshParams p;
    p.Kind = v.kind;
    const std::pair<const char*, float> values[] = {
        {"size", v.size},           {"diameter", v.diameter}, {"radius", v.radius}, {"height", v.height},
        {"thickness", v.thickness}, {"width", v.width},       {"depth", v.depth},   {"inner", v.inner},
        {"outer", v.outer},         {"scale", v.scale}};
    // Zero means not given, so only the numbers that were set reach the generator and the cache
    // key: a cube with size 2 passes a single parameter.
    for (const auto& [name, value] : values)
        if (value != 0) p.Set(name, value);
    MaterialSpec m;
    m.shader = v.shader;
    m.color = v.color;
    m.instancing = v.instancing;
    MeshRenderer& r = e.AddComponent<MeshRenderer>(GameAssets::Current().MeshFor(v.generator, p),
                                                   GameAssets::Current().MaterialFor(m));
    r.CastShadows = v.castShadows ? ShadowCasting::On : ShadowCasting::Off;
}

void BakeHero(TemplateStore& store, Entity& e, const HeroBody& h) {
    const CreatureKind* kind = Creatures::Find(h.kind);
    if (!kind) throw NotSupportedError("unknown creature kind '" + h.kind + "'");
    MaterialSpec m;
    m.color = h.tint;
    // The flag is part of the cache key, so the hero never shares a material with an instanced
    // view of the same colour.
    m.instancing = false;
    // BlobHero later takes the first child of this entity for the armature, so the armature has to
    // come first among its children.
    Transform& root = Creatures::BuildArmature(store.StoreScene(), &e.GetTransform(), *kind,
                                               GameAssets::Current().MaterialFor(m));
    // On bone 0: the clips name their bones by paths below it ("Hips/LegL").
    root.GetEntity().AddComponent<Animator>(&Creatures::HeroController());
}

}  // namespace

void BakeTemplates(TemplateStore& store) {
    for (int id = 0; id < store.Count(); ++id) {
        Entity& root = store.Get(id);
        try {
            // Every stand-in of a kind is found before any is baked: baking adds entities (a hero's
            // armature) that the walk must not see.
            std::vector<PhysicsBody*> bodies;
            std::vector<MeshView*> views;
            std::vector<HeroBody*> heroes;
            root.GetComponentsInChildren(bodies, true);
            root.GetComponentsInChildren(views, true);
            root.GetComponentsInChildren(heroes, true);
            for (PhysicsBody* b : bodies) BakeBody(b->GetEntity(), *b);
            for (MeshView* v : views) BakeView(v->GetEntity(), *v);
            for (HeroBody* h : heroes) BakeHero(store, h->GetEntity(), *h);
        } catch (const std::exception& ex) {
            // Baking stops at the first failure; templates with lower ids are already baked by
            // then.
            throw NotSupportedError("template '" + root.Name() + "': " + ex.what());
        }
    }
}

}  // namespace vesk
