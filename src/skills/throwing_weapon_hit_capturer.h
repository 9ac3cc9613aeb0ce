#pragma once
// Sits on the entity that carries a projectile's collider (a child of the projectile, or the
// projectile itself) and hands every new contact, solid or trigger, to the Projectile above it.
#include "core/vesk_component.h"

namespace vesk {

class Projectile;

class ThrowingWeaponHitCapturer : public VeskComponent {
    VESK_COMPONENT(ThrowingWeaponHitCapturer)
public:
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    Projectile* Owner() const;
};

}  // namespace vesk
