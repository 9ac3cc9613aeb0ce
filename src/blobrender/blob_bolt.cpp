/*
 * Keeps a chain of points trailing the entity and draws it as spheres. Step moves the head, pulls
 * the other points after it, then fills a pooled container for the renderer. OnEnable empties the
 * chain, so the next Step rebuilds it at the head.
 */
#include "blobrender/blob_bolt.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace vesk {

void BlobBolt::OnCreate() {
    _positions.Init(std::max(1, SegmentCount));
}

glm::vec3 BlobBolt::HeadPosition() const {
    const Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // The height replaces the world y, before any change to the parent's space.
    if (OverrideHeight) p.y = Height;
    if (UseLocalPos && t.Parent()) p = t.Parent()->InverseTransformPoint(p);
    return p;
}

glm::vec3 BlobBolt::ToWorld(const glm::vec3& p) const {
    const Transform& t = GetTransform();
    return UseLocalPos && t.Parent() ? t.Parent()->TransformPoint(p) : p;
}

void BlobBolt::Step() {
    const int n = std::max(1, SegmentCount);
    const glm::vec3 head = HeadPosition();
    // A fresh chain starts bunched at the head and unrolls as the projectile flies.
    if (_positions.Count() != n) {
        _positions.Clear();
        for (int i = 0; i < n; ++i) _positions.Add(head);
    }
    _positions[0] = head;
    for (int i = 1; i < n; ++i) {
        const glm::vec3 d = _positions[i] - _positions[i - 1];
        const float len = glm::length(d);
        // Only pulls, never pushes: at a limit of 0.5, a point 2 away is scaled by 0.25 to sit 0.5
        // behind, and a nearer one stays put.
        if (len > InterSegmentDistance && len > 0) _positions[i] = _positions[i - 1] + d * (InterSegmentDistance / len);
    }

    // Looked up every frame: pooled projectiles outlive the scene whose renderer they drew with.
    SingletonBlobRenderer* renderer = SingletonBlobRenderer::Instance();
    // Leaves before a container is allocated, though the chain has already moved.
    if (!renderer) return;
    auto* container = ObjectPoolGroup::Allocate<BlobContainer>();
    for (int i = 0; i < n; ++i) {
        // Runs from 0 at the head to 1 at the tail; a single sphere uses 0, avoiding a division by
        // zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float radius = StartingRadius + (FinishingRadius - StartingRadius) * t;
        const glm::vec4 color = LerpWithColor2 ? Color + (Color2 - Color) * t : Color;
        container->Spheres()->Add(Sphere(ToWorld(_positions[i]), radius, color));
    }
    renderer->RenderWithTag(Tag, container);
}

}  // namespace vesk
