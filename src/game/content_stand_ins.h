#pragma once
// Components that content writes in place of engine components whose set-up goes through code
// (bodies and colliders, renderers with generated meshes, the hero's animated armature).
// BakeTemplates adds the real components to each template once content is loaded, so clones copy
// finished entities; the stand-ins themselves stay and do nothing at play time.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/vesk_component.h"

namespace vesk {

class TemplateStore;

enum class BodyShape : int { Sphere = 0, Capsule = 1, Box = 2 };

/// A collider, and a rigid body when `rigidbody` is set.
class PhysicsBody : public VeskComponent {
    VESK_COMPONENT(PhysicsBody)
public:
    BodyShape shape = BodyShape::Sphere;
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool trigger = false;
    bool rigidbody = true;
    bool kinematic = false;
    bool useGravity = false;
    float mass = 1.0f;
    float drag = 0.0f;
    bool lockRotation = true;
    bool lockHeight = true;
};

/// A renderer of a generated mesh with a shared material.
class MeshView : public VeskComponent {
    VESK_COMPONENT(MeshView)
public:
    std::string generator = "cube";
    /// Creature kind for the "creature" generator.
    std::string kind;
    // Generator parameters; 0 leaves the generator's default.
    float size = 0, diameter = 0, radius = 0, height = 0, thickness = 0, width = 0, depth = 0, inner = 0,
          outer = 0, scale = 0;
    glm::vec4 color{1.0f};
    std::string shader = "lit";
    bool castShadows = true;
    bool instancing = true;
};

/// The hero's armature: bones of a creature kind with their body parts, played by an animator
/// with the hero's states.
class HeroBody : public VeskComponent {
    VESK_COMPONENT(HeroBody)
public:
    std::string kind = "Hero";
    glm::vec4 tint{1.0f};
};

/// Adds to every template of `store` the components its specs describe (once per load). Throws
/// NotSupportedError naming the template for a description that cannot be made.
void BakeTemplates(TemplateStore& store);

}  // namespace vesk
