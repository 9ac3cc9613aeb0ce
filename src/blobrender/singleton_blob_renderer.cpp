/*
 * Turns material tags into property groups and passes sphere containers on to the renderer under
 * them. OnStart registers a material per tag, and RenderWithTag looks the tag up, then either
 * forwards the container at once or merges its spheres into one container per tag. Merged
 * containers wait in _containerMap until OnLateUpdate hands them over, so tags must be registered
 * before anything is drawn with them.
 */
#include "blobrender/singleton_blob_renderer.h"

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "platform/base/log.h"
#include "platform/scene/scene.h"

namespace vesk {

SingletonBlobRenderer::~SingletonBlobRenderer() {
    // Clears the pointer only when it still names this object, since a component created later may
    // have replaced it.
    if (s_instance == this) s_instance = nullptr;
}

const char* SingletonBlobRenderer::TagName(MaterialTag tag) {
    switch (tag) {
        case MaterialTag::Blob:
            return "Blob";
        case MaterialTag::Bolt:
            return "Bolt";
        case MaterialTag::Bolt1:
            return "Bolt1";
    }
    return "?";
}

void SingletonBlobRenderer::OnCreate() {
    if (!Renderer) Renderer = GetScene().FindComponent<MultiBlobRenderer>(true);
    s_instance = this;
    _mapping.reserve(4);
    _containerMap.reserve(4);
}

void SingletonBlobRenderer::OnStart() {
    if (!Renderer) Renderer = GetScene().FindComponent<MultiBlobRenderer>(true);
    for (const MaterialMapping& m : Materials) {
        // The first mapping of a tag wins; a repeated one is logged and adds no material.
        if (PropertyGroupOf(m.Tag)) {
            Log::Error(std::string("Tag redefinition : ") + TagName(m.Tag));
            continue;
        }
        if (!Renderer) continue;
        const MaterialId id = Renderer->AddBlobMaterial(m.BlobMaterial);
        _mapping.emplace_back(m.Tag, std::make_unique<BlobMaterialPropertyGroup>(id));
    }
    // Containers are prepared at load, so that the frames of play take them (and their sphere
    // storage) from the pool without growing it.
    BlobContainer* prepared[kPreparedContainers];
    // All containers are held at once before any goes back; releasing inside the loop could hand
    // out the same one again.
    for (BlobContainer*& c : prepared) {
        c = ObjectPoolGroup::Allocate<BlobContainer>();
        c->Spheres()->Init(kPreparedSpheres);
    }
    for (BlobContainer* c : prepared) ObjectPoolGroup::Release(c);
}

const BlobMaterialPropertyGroup* SingletonBlobRenderer::PropertyGroupOf(MaterialTag tag) const {
    for (const auto& [t, g] : _mapping)
        if (t == tag) return g.get();
    return nullptr;
}

void SingletonBlobRenderer::RenderWithTag(MaterialTag tag, BlobContainer* container) {
    const BlobMaterialPropertyGroup* group = PropertyGroupOf(tag);
    if (!group || !Renderer) {
        Log::Error(std::string("Tag not registered: ") + TagName(tag));
        // The caller has already given the container up, so it must go back to the pool on this
        // path too.
        ObjectPoolGroup::Release(container);
        return;
    }
    if (!GroupBasedOnTag) {
        Renderer->AddBlobGroupToVisualize(container, group);
        return;
    }
    BlobContainer* merged = nullptr;
    for (auto& [t, c] : _containerMap)
        if (t == tag) merged = c;
    if (!merged) {
        merged = ObjectPoolGroup::Allocate<BlobContainer>();
        _containerMap.emplace_back(tag, merged);
    }
    merged->Spheres()->AddRange(*container->Spheres());
    ObjectPoolGroup::Release(container);
}

void SingletonBlobRenderer::OnLateUpdate() {
    for (const auto& [tag, group] : _mapping)
        for (auto& [t, c] : _containerMap)
            if (t == tag) Renderer->AddBlobGroupToVisualize(c, group.get());
    // Cleared without releasing: the containers were passed to the renderer above, just as in the
    // ungrouped path. The next frame starts new ones.
    _containerMap.clear();
}

void SingletonBlobRenderer::OnDestroy() {
    // Containers merged since the last hand-off still belong to this component, so they are
    // returned here.
    for (auto& [t, c] : _containerMap) ObjectPoolGroup::Release(c);
    _containerMap.clear();
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace vesk
