#pragma once
// The two calls the skills make on an effect: prepare its particle scaler, and scale it to a
// radius. An effect without a scaler (a mesh blast, say) is scaled through its transform instead,
// so a blast of radius r still reads as r wide.
namespace vesk {

class Entity;

class EffectScaling {
public:
    static void Init(Entity& effect);
    static void SetScale(Entity& effect, float radius);
};

}  // namespace vesk
