#pragma once
// What skills, enemies and the hero know of a character (PlayerScript and EnemyScript implement it).
// GetEntity() is pure here so that a component implementing it resolves the name clash with
// Component::GetEntity by overriding it.
#include <glm/vec3.hpp>

namespace vesk {

class CharacterStats;
class Collider;
class Entity;
class World;

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual glm::vec3 Position() const = 0;
    virtual glm::vec3 Forward() const = 0;
    /// When false, damage is ignored.
    virtual bool CanTakeDamage() const = 0;
    virtual void SetCanTakeDamage(bool value) = 0;
    virtual Entity& GetEntity() const = 0;
    virtual World* GetWorld() const = 0;
    virtual bool IsAlive() const = 0;
    /// The modified stats every skill lookup reads.
    virtual const CharacterStats& Stats() const = 0;
    /// Returns the hit points actually restored.
    virtual int Heal(float amount) = 0;
    /// Returns the hit points actually lost.
    virtual int ApplyDamage(float damage) = 0;
    virtual void ApplyImpulse(const glm::vec3& direction, float magnitude) = 0;
    /// Whether the touched collider belongs to a character this one may hit, and which.
    virtual bool TryGetTargetOnCollision(Collider& collider, ICharacter*& target) = 0;
};

}  // namespace vesk
