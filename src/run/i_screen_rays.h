#pragma once
// Camera rays through screen pixels (origin bottom left), as the visible region needs them.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vesk {

class IScreenRays {
public:
    virtual ~IScreenRays() = default;
    /// Width and height in pixels.
    virtual glm::vec2 ScreenSize() const = 0;
    /// The main camera's ray through a pixel, from the near plane.
    virtual void ScreenPointToRay(const glm::vec2& pixel, glm::vec3& origin, glm::vec3& direction) const = 0;

    /// What VisibleRegionCalculator uses when it is given no source (set by the render layer's
    /// integration or by tests); null until then.
    static IScreenRays* Default();
    static void SetDefault(IScreenRays* rays);
};

}  // namespace vesk
