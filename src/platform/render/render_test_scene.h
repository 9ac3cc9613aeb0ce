#pragma once
// A small scene for screenshots and end-to-end checks: a lit ground with a shadow-casting light,
// a main camera looking down at it, and a few objects of known colour at known places.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

class Scene;

struct RenderTestObject {
    std::string Name;
    glm::vec3 Top;    ///< the top of the object, where its colour shows from above
    glm::vec4 Color;  ///< its material colour
};

class RenderTestScene {
public:
    /// Fills `scene` (meshes and materials are owned by a component of the scene).
    static void Build(Scene& scene);
    /// The objects Build places.
    static const std::vector<RenderTestObject>& Objects();
};

}  // namespace vesk
