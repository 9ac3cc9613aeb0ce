/*
 * Feeds solid and trigger contacts into the same Projectile::HandleCollision, and ignores them
 * when no Projectile is found.
 */
#include "skills/throwing_weapon_hit_capturer.h"

#include "platform/physics/collision.h"
#include "platform/scene/entity.h"
#include "skills/projectile.h"

namespace vesk {

Projectile* ThrowingWeaponHitCapturer::Owner() const {
    return GetEntity().GetComponentInParent<Projectile>();
}

void ThrowingWeaponHitCapturer::OnCollisionEnter(const Collision& collision) {
    // HandleCollision needs a reference, so a contact without a collider stops here.
    if (!collision.OtherCollider) return;
    if (Projectile* p = Owner()) p->HandleCollision(*collision.OtherCollider);
}

void ThrowingWeaponHitCapturer::OnTriggerEnter(Collider& other) {
    if (Projectile* p = Owner()) p->HandleCollision(other);
}

}  // namespace vesk
