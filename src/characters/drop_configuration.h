#pragma once
// One possible drop of an enemy kind, with its weight in the weighted pick at death.
namespace vesk {

struct DropConfiguration {
    /// Drop template id; -1 means that this entry drops nothing.
    int DropTemplate = -1;
    float ProbabilityWeight = 0;
};

}  // namespace vesk
