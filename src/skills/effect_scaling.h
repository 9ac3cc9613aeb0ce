#pragma once
// The two calls the skills make on an effect entity's particle scaler: prepare it, and scale it to
// a radius. Effects without a scaler are scaled through their transform instead, so a blast of
// radius r still reads as r wide.
namespace vesk {

class Entity;

class EffectScaling {
public:
    static void Init(Entity& effect);
    static void SetScale(Entity& effect, float radius);
};

}  // namespace vesk
