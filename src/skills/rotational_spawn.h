#pragma once
// Shots leave from the owner along a direction that turns once per `rotationPeriod` seconds.
#include "skills/i_spawn_generator.h"

namespace vesk {

class ICharacter;

class RotationalSpawn final : public ISpawnGenerator {
public:
    RotationalSpawn(ICharacter* character, float rotationPeriod)
        : _character(character), _rotationPeriod(rotationPeriod) {}

    void Update(float dt, const CharacterStats& stats) override;
    void Generate(glm::vec3& position, glm::vec3& dir) override;
    void DebugDraw() override;

    float RotationValue() const { return _rotationValue; }

private:
    ICharacter* _character;
    float _rotationPeriod;
    float _rotationValue = 0;
};

}  // namespace vesk
