#pragma once
// Shots leave along the owner's facing from a point shifted sideways by a random amount.
#include "skills/i_spawn_generator.h"

namespace vesk {

class ICharacter;

class ForwardSpawn final : public ISpawnGenerator {
public:
    /// The sideways offset is uniform in +-randomizationAmount / 2.
    ForwardSpawn(ICharacter* character, float randomizationAmount)
        : _character(character), _randomizationAmount(randomizationAmount) {}

    void Update(float, const CharacterStats&) override {}
    void Generate(glm::vec3& position, glm::vec3& dir) override;
    /// A red ray along one generated shot (it draws a random number like a real shot).
    void DebugDraw() override;

private:
    ICharacter* _character;
    float _randomizationAmount;
};

}  // namespace vesk
