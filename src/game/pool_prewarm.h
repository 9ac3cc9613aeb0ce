#pragma once
// Fills the entity factory's pools for the templates a run makes many of (effects, drops,
// projectiles, enemies) when the scene starts, so a busy fight clones nothing mid-run.
#include <vector>

#include "core/vesk_component.h"

namespace vesk {

struct PoolHint {
    /// Template id.
    int Template = -1;
    int Count = 0;
};

class PoolPrewarm : public VeskComponent {
    VESK_COMPONENT(PoolPrewarm)
public:
    PoolPrewarm() = default;
    PoolPrewarm(const PoolPrewarm& other) : VeskComponent(other), Hints(other.Hints) {}

    std::vector<PoolHint> Hints;

    void OnStart() override;
};

}  // namespace vesk
