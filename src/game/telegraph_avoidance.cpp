/*
 * Sums one push per active warning circle whose reach covers the hero, working in the ground plane
 * (x, z), so overlapping circles add up or cancel.
 */
#include "game/telegraph_avoidance.h"

#include <glm/geometric.hpp>

#include "platform/scene/entity.h"
#include "skills/telegraph_indicator.h"

namespace vesk {

glm::vec2 TelegraphAvoidance::Push(const glm::vec2& hero) {
    glm::vec2 push(0.0f);
    const auto& warnings = TelegraphIndicator::Active();
    for (int i = 0; i < warnings.Count(); ++i) {
        const TelegraphIndicator& w = *warnings[i];
        if (!w.GetEntity().ActiveInHierarchy()) continue;
        const glm::vec3 c = w.GetTransform().Position();
        const glm::vec2 d = hero - glm::vec2(c.x, c.z);
        const float reach = w.Radius() + kMargin;
        const float dist = glm::length(d);
        if (dist >= reach) continue;
        // At the very centre any way out will do; +x keeps it deterministic.
        const glm::vec2 out = dist > 1e-4f ? d / dist : glm::vec2(1, 0);
        // With reach 6 and distance 3 the weight is 1 - 0.5 + 0.5 = 1. It runs from 1.5 at the
        // centre to just above 0.5 at the rim.
        push += out * (1.0f - dist / reach + 0.5f);
    }
    return push;
}

}  // namespace vesk
