#pragma once
// The hero drawn as one blob surface over its animated skeleton (--hero blob): when it starts, the
// armature's body parts are hidden, its limbs get end points, and a blob character renderer on the
// hero's model follows the bones through the tag-based blob renderer.
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace vesk {

class TemplateStore;

class BlobHero final : public Component {
    VESK_COMPONENT(BlobHero)
public:
    float Radius = 0.32f;
    float SphereDistance = 0.22f;
    glm::vec4 Color{0.25f, 0.55f, 1.0f, 1.0f};

    void OnStart() override;
};

/// Puts a BlobHero on the model of the "Hero" template (once; later calls change nothing). False
/// when the template or its model (the entity with the hero's armature) is missing.
bool UseBlobHero(TemplateStore& store);

}  // namespace vesk
