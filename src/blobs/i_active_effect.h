#pragma once
// Something applied to a blob every fixed step until its time runs out (the blob processor drops it).

namespace vesk {

class BlobScript;

class IActiveEffect {
public:
    virtual ~IActiveEffect() = default;
    virtual float RemainingDuration() const = 0;
    virtual void Apply(BlobScript& blob, float dt) = 0;
};

}  // namespace vesk
