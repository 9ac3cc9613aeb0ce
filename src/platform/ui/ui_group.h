#pragma once
// An alpha group: multiplies the alpha of everything below it, and can make its subtree
// non-interactable or transparent to the raycast.
#include "platform/scene/component.h"

namespace vesk {

class UiGroup : public Component {
    VESK_COMPONENT(UiGroup)
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    /// False: the raycast passes through the subtree to what lies below it.
    bool BlocksRaycasts = true;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace vesk
