#pragma once
// Spreads the shots of a burst evenly around the owner: the k-th shot leaves at angle 2 pi k / n
// from world +x, n being the current spawn count, and the count runs on across bursts.
#include <memory>

#include "gameplay/active_skill_stats.h"
#include "skills/i_spawn_generator.h"

namespace vesk {

class ICharacter;

class RadialSpawn final : public ISpawnGenerator {
public:
    RadialSpawn(ICharacter* character, std::shared_ptr<ActiveSkillStats> stats)
        : _character(character), _stats(std::move(stats)) {}

    void Update(float, const CharacterStats&) override {}
    void Generate(glm::vec3& position, glm::vec3& dir) override;
    void DebugDraw() override {}

    int RadialIndex() const { return _radialIndex; }

private:
    ICharacter* _character;
    std::shared_ptr<ActiveSkillStats> _stats;
    int _radialIndex = 0;
};

}  // namespace vesk
