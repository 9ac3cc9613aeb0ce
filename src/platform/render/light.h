#pragma once
// A directional light: colour, intensity, and a shadow map drawn from its forward direction. The
// first active light of the scene lights it.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace vesk {

enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
    VESK_COMPONENT(Light)
public:
    glm::vec4 Color{1.0f, 0.96f, 0.9f, 1.0f};
    float Intensity = 1.0f;
    LightShadows Shadows = LightShadows::Soft;
    /// 0: shadows invisible, 1: shadowed areas get only the ambient light.
    float ShadowStrength = 0.75f;
    /// Depth bias in shadow-map depth units (0..1 over the light's depth range).
    float ShadowBias = 0.003f;
    /// Shadows cover the main camera's view up to this distance.
    float ShadowDistance = 90.0f;
    int ShadowResolution = 1024;

    /// The direction the light travels (the transform's forward).
    glm::vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnSceneChanged(Scene& previous) override;
};

}  // namespace vesk
