#pragma once
// Exponential convergence towards a target, per frame or in fixed sub-steps.
#include <glm/vec3.hpp>

namespace vesk {

class GameUtils {
public:
    /// source + (destination - source) * clamp(rate, 0, 1).
    static float Converge(float source, float destination, float rate);
    static glm::vec3 Converge(const glm::vec3& source, const glm::vec3& destination, float rate);

    /// Converges in steps of fixedTimeStep while more than one step of currentTimeStep is left,
    /// then by the remainder. A step that is not positive converges once over the whole time.
    static float ConvergeWithFixedSteps(float source, float destination, float fixedTimeStep,
                                        float currentTimeStep, float convergenceSpeed);
    static glm::vec3 ConvergeWithFixedSteps(const glm::vec3& source, const glm::vec3& destination,
                                            float fixedTimeStep, float currentTimeStep,
                                            float convergenceSpeed);
};

}  // namespace vesk
