/*
 * Backs the character interface with public fields that its getters read on each call, so a change
 * made between updates shows at the next read.
 */
#pragma once
// A character without a scene for the skill logic tests: position, facing and stats are set by the
// test.
#include <glm/vec3.hpp>

#include "gameplay/character_stats.h"
#include "gameplay/i_character.h"
#include "platform/base/errors.h"

namespace vesk::test {

class FakeCharacter : public ICharacter {
public:
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    CharacterStats stats;
    float damageTaken = 0;

    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    bool CanTakeDamage() const override { return true; }
    void SetCanTakeDamage(bool) override {}
    // Throws because a reference cannot be null, whereas GetWorld can return nullptr.
    Entity& GetEntity() const override { throw NullReferenceError("a fake character has no entity"); }
    World* GetWorld() const override { return nullptr; }
    bool IsAlive() const override { return true; }
    const CharacterStats& Stats() const override { return stats; }
    int Heal(float) override { return 0; }
    int ApplyDamage(float damage) override {
        // The total keeps the fraction that the returned int drops: 2.7 adds 2.7 but returns 2.
        // IsAlive stays true however large it grows.
        damageTaken += damage;
        return static_cast<int>(damage);
    }
    void ApplyImpulse(const glm::vec3&, float) override {}
    // Leaves the output pointer unwritten.
    bool TryGetTargetOnCollision(Collider&, ICharacter*&) override { return false; }
};

}  // namespace vesk::test
