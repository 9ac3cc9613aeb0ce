#pragma once
// Receives the hits of a projectile, strike or damage zone.

namespace vesk {

class Entity;
class ICharacter;

class IHitListener {
public:
    virtual ~IHitListener() = default;
    /// A single hit; `entity` caused it.
    virtual void OnHit(Entity& entity, ICharacter& hitCharacter) = 0;
    /// Area damage over `duration` seconds.
    virtual void OnContinousHit(Entity& entity, ICharacter& hitCharacter, float duration) = 0;
};

}  // namespace vesk
