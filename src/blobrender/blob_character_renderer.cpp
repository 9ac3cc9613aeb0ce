/*
 * Mirrors a bone hierarchy as separate entities and turns every mirrored point into a sphere.
 * OnStart builds the mirror once through the recursive CreateSkeleton, which also fills _nodes.
 * From then on OnLateUpdate first copies the bone poses onto the mirror and then reads the point
 * positions for the spheres and the debug boxes, so both show the current pose. Without an
 * ArmatureRoot there is no mirror and the update does nothing.
 */
#include "blobrender/blob_character_renderer.h"

#include <string>

#include <glm/geometric.hpp>

#include "blobs/blob_container.h"
#include "core/draw_helper.h"
#include "core/object_pool_group.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

void BlobCharacterRenderer::OnStart() {
    if (!Renderer) Renderer = SingletonBlobRenderer::Instance();
    if (!ArmatureRoot || _armatureCopy) return;
    _armatureCopy = CreateSkeleton(*ArmatureRoot);
    _armatureCopy->GetTransform().SetParent(&GetTransform(), true);
}

Entity* BlobCharacterRenderer::CreateSkeleton(Entity& parent) {
    Scene& scene = GetScene();
    Entity& copy = scene.CreateEntity(parent.Name() + "_copy");
    // Recorded before the recursion, so a parent precedes its descendants in _nodes.
    // TransferFrames relies on this: moving a parent drags the entities below it, and their own
    // poses are then written afterwards.
    _nodes.emplace_back(&parent, &copy);
    const Transform& pt = parent.GetTransform();
    copy.GetTransform().SetPositionAndRotation(pt.Position(), pt.Rotation());
    for (int c = 0; c < pt.ChildCount(); ++c) {
        Entity& child = pt.GetChild(c)->GetEntity();
        const glm::vec3 offset = child.GetTransform().Position() - pt.Position();
        const float len = glm::length(offset);
        // A bone of length 2 with SphereDistance 0.5 gives t = 4, so points at 0.5, 1 and 1.5; the
        // two joints are nodes themselves. A SphereDistance of 0 or less adds no points.
        const int t = SphereDistance > 0 ? static_cast<int>(len / SphereDistance) : 0;
        const glm::vec3 dir = len > 0 ? offset / len : glm::vec3(0.0f);
        Entity* attach = &copy;
        if (t - 1 >= 1) {
            const float step = len / static_cast<float>(t);
            for (int i = 1; i <= t - 1; ++i) {
                Entity& inter = scene.CreateEntity("interObject " + std::to_string(i));
                inter.GetTransform().SetParent(&attach->GetTransform(), true);
                inter.GetTransform().SetPosition(pt.Position() + dir * step * static_cast<float>(i));
                _nodes.emplace_back(nullptr, &inter);
                // Each point hangs from the one before it, so the whole chain moves with the
                // copied bone although TransferFrames skips points without a source.
                attach = &inter;
            }
        }
        Entity* childCopy = CreateSkeleton(child);
        childCopy->GetTransform().SetParent(&attach->GetTransform(), false);
    }
    return &copy;
}

void BlobCharacterRenderer::TransferFrames() {
    for (auto& [source, point] : _nodes)
        if (source)
            point->GetTransform().SetPositionAndRotation(source->GetTransform().Position(),
                                                         source->GetTransform().Rotation());
}

void BlobCharacterRenderer::OnLateUpdate() {
    if (!_armatureCopy) return;
    TransferFrames();
    if (Renderer) {
        auto* container = ObjectPoolGroup::Allocate<BlobContainer>();
        for (const auto& [source, point] : _nodes)
            container->Spheres()->Add(Sphere(point->GetTransform().Position(), Radius, BlobColor));
        Renderer->RenderWithTag(Tag, container);
    }
    DebugDrawSkeleton();
}

void BlobCharacterRenderer::DebugDrawSkeleton() const {
    for (const auto& [source, point] : _nodes) {
        DrawHelper::DrawPointAsBox(point->GetTransform().Position(), 0.1f, {1, 0, 0, 1});
        if (source) DrawHelper::DrawPointAsBox(source->GetTransform().Position(), 0.05f, {0, 1, 0, 1});
    }
}

}  // namespace vesk
