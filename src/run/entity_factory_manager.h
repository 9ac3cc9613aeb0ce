#pragma once
// Drives the class-wide entity factory from the scene: cleared when created, updated each frame,
// closed at the end of the late steps, destroyed with the scene.
#include "core/vesk_component.h"

namespace vesk {

class EntityFactoryManager final : public VeskComponent {
    VESK_COMPONENT(EntityFactoryManager)
public:
    EntityFactoryManager() = default;
    LateGroup GetLateGroup() const override { return LateGroup::FactoryFrameEnd; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
};

}  // namespace vesk
