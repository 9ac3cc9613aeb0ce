#pragma once
// Where a shot starts and in which direction it leaves.
#include <glm/vec3.hpp>

namespace vesk {

class CharacterStats;

class ISpawnGenerator {
public:
    virtual ~ISpawnGenerator() = default;
    virtual void Update(float dt, const CharacterStats& stats) = 0;
    virtual void Generate(glm::vec3& position, glm::vec3& dir) = 0;
    virtual void DebugDraw() = 0;
};

}  // namespace vesk
