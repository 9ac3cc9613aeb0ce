#pragma once
// The smoothed chase steering: the chased point is refreshed only every `targetUpdateCooldown`
// seconds, a smoothed copy of it converges at rate 3 per second, and the velocity never carries
// the enemy past that smoothed point within one frame.
#include <glm/vec3.hpp>

namespace vesk {

class AINavigation {
public:
    /// Velocity 0, facing `forward`, first refresh within 0.1 s (spreads enemies made together).
    /// The smoothed and chased points keep their previous values.
    void OnInit(float targetUpdateCooldown, const glm::vec3& forward);
    void Update(const glm::vec3& position, float speed, const glm::vec3& targetPos, bool doNotMove, float dt);

    glm::vec3 LookDir() const { return _dir; }
    glm::vec3 Velocity() const { return _velocity; }
    glm::vec3 SmoothTarget() const { return _smoothTarget; }
    glm::vec3 TargetPos() const { return _targetPos; }
    float TargetUpdateTimer() const { return _targetUpdateTimer; }

private:
    float _targetUpdateTimer = 0;
    glm::vec3 _smoothTarget{0.0f};
    float _targetUpdateCooldown = 0.4f;
    glm::vec3 _targetPos{0.0f};
    glm::vec3 _dir{0, 0, 1};
    glm::vec3 _velocity{0.0f};
};

}  // namespace vesk
