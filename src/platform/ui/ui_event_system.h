#pragma once
// The scene's interface driver: hands the frame's input to the widgets (per-frame step) and advances
// the tweens on unscaled time (interface late step). A canvas adds one to its scene when none exists.
#include "platform/scene/component.h"

namespace vesk {

class UiEventSystem : public Component {
    VESK_COMPONENT(UiEventSystem)
public:
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }
    void OnUpdate() override;
    void OnLateUpdate() override;
};

}  // namespace vesk
