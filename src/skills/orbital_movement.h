#pragma once
// A circle around the owner that spirals outwards and turns faster as it widens, up to a limit.
#include "skills/i_movement_component.h"

namespace vesk {

class ICharacter;

class OrbitalMovement final : public PooledMovement<OrbitalMovement> {
public:
    OrbitalMovement() = default;
    OrbitalMovement(ICharacter* character, float radius, float rotationPeriod, float radiusIncreaseSpeed,
                    float maxAngularSpeedInRadian) {
        Init(character, radius, rotationPeriod, radiusIncreaseSpeed, maxAngularSpeedInRadian);
    }
    /// Runs one update with dt = 0, so the position is valid at once.
    void Init(ICharacter* character, float radius, float rotationPeriod, float radiusIncreaseSpeed,
              float maxAngularSpeedInRadian);

    void Update(float dt, const CharacterStats& stats) override;
    glm::vec3 Position() const override { return _position; }
    glm::vec3 Forward() const override { return _forward; }

    float ModifiedRadius() const { return _modifiedRadius; }
    float Angle() const { return _angle; }

    /// The floor of the widening divisor of the turn speed.
    static constexpr float kMinDivisor = 0.01f;

private:
    /// How much wider than its start a path of start radius 0 counts once it has grown at all.
    static constexpr float kFarWider = 1e6f;

    ICharacter* _character = nullptr;
    float _radius = 1;
    float _rotationPeriod = 1;
    float _radiusIncreaseSpeed = 0;
    float _maxAngularSpeedInRadian = 0;
    float _modifiedRadius = 1;
    float _angle = 0;
    glm::vec3 _position{0.0f};
    glm::vec3 _forward{0, 0, 1};
};

}  // namespace vesk
