#pragma once
// A short blob trail behind a projectile: a chain of spheres, head first, each kept within
// InterSegmentDistance of the one before it, tapering from StartingRadius to FinishingRadius,
// handed to the tag-based blob renderer as one container per frame.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "blobrender/singleton_blob_renderer.h"
#include "core/pooled_list.h"
#include "platform/scene/component.h"

namespace vesk {

class BlobBolt final : public Component {
    VESK_COMPONENT(BlobBolt)
public:
    BlobBolt() = default;
    /// A copy starts without a chain and finds its renderer again.
    BlobBolt(const BlobBolt& other)
        : Component(other),
          SegmentCount(other.SegmentCount),
          InterSegmentDistance(other.InterSegmentDistance),
          StartingRadius(other.StartingRadius),
          FinishingRadius(other.FinishingRadius),
          Color(other.Color),
          LerpWithColor2(other.LerpWithColor2),
          Color2(other.Color2),
          Tag(other.Tag),
          Height(other.Height),
          OverrideHeight(other.OverrideHeight),
          UseLocalPos(other.UseLocalPos) {}

    int SegmentCount = 3;
    float InterSegmentDistance = 0.5f;
    float StartingRadius = 1;
    float FinishingRadius = 0.3f;
    glm::vec4 Color{1.0f};
    bool LerpWithColor2 = false;
    glm::vec4 Color2{1.0f};
    SingletonBlobRenderer::MaterialTag Tag = SingletonBlobRenderer::MaterialTag::Bolt;
    float Height = 3;
    bool OverrideHeight = false;
    /// Keep the chain in the space of the entity's parent (the shooter), so it moves with it.
    bool UseLocalPos = false;

    /// The chain's points (in the parent's space with UseLocalPos), head first.
    const SimplePooledList<glm::vec3>& Positions() const { return _positions; }
    /// Moves the chain after the head and hands its spheres to the renderer (what OnUpdate runs).
    void Step();

    void OnCreate() override;
    void OnEnable() override { _positions.Clear(); }
    void OnUpdate() override { Step(); }

private:
    glm::vec3 HeadPosition() const;
    glm::vec3 ToWorld(const glm::vec3& p) const;

    SimplePooledList<glm::vec3> _positions;
};

}  // namespace vesk
