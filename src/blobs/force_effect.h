#pragma once
// A constant force pushing a blob for a while.
#include <glm/vec3.hpp>

#include "blobs/i_active_effect.h"

namespace vesk {

class ForceEffect final : public IActiveEffect {
public:
    ForceEffect(const glm::vec3& force, float duration) : _force(force), _remainingDuration(duration) {}

    const glm::vec3& Force() const { return _force; }
    float RemainingDuration() const override { return _remainingDuration; }
    void SetRemainingDuration(float seconds) { _remainingDuration = seconds; }

    /// Adds the force to the blob's body (continuous) and counts its time down by dt.
    void Apply(BlobScript& blob, float dt) override;

private:
    glm::vec3 _force;
    float _remainingDuration;
};

}  // namespace vesk
