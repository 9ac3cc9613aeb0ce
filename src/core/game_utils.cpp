/*
 * Moves a float or vector part of the way to its destination; the public overloads all forward to
 * two templates, and the fixed-step one repeats the plain one.
 */
#include "core/game_utils.h"

#include <algorithm>

namespace vesk {
namespace {
template <class V>
V ConvergeT(const V& source, const V& destination, float rate) {
    // The clamp stops a rate above 1 from overshooting the destination and a negative rate from
    // moving away from it.
    return source + (destination - source) * std::clamp(rate, 0.0f, 1.0f);
}
template <class V>
V FixedSteps(V source, const V& destination, float fixedTimeStep, float currentTimeStep, float speed) {
    // A step of zero or less would never use up the time.
    if (fixedTimeStep > 0) {
        while (currentTimeStep > fixedTimeStep) {
            source = ConvergeT(source, destination, fixedTimeStep * speed);
            currentTimeStep -= fixedTimeStep;
        }
    }
    return ConvergeT(source, destination, currentTimeStep * speed);
}
}  // namespace

float GameUtils::Converge(float source, float destination, float rate) {
    return ConvergeT(source, destination, rate);
}
glm::vec3 GameUtils::Converge(const glm::vec3& source, const glm::vec3& destination, float rate) {
    return ConvergeT(source, destination, rate);
}
float GameUtils::ConvergeWithFixedSteps(float source, float destination, float fixedTimeStep,
                                        float currentTimeStep, float convergenceSpeed) {
    return FixedSteps(source, destination, fixedTimeStep, currentTimeStep, convergenceSpeed);
}
glm::vec3 GameUtils::ConvergeWithFixedSteps(const glm::vec3& source, const glm::vec3& destination,
                                            float fixedTimeStep, float currentTimeStep,
                                            float convergenceSpeed) {
    return FixedSteps(source, destination, fixedTimeStep, currentTimeStep, convergenceSpeed);
}

}  // namespace vesk
