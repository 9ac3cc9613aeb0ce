#pragma once
// The title and the controls hint shown while the run waits for a touch.
#include "core/vesk_component.h"

namespace vesk {

class UIManager;
class UiText;
class Entity;

class UIStartHint : public VeskComponent {
    VESK_COMPONENT(UIStartHint)
public:
    UIManager* flow = nullptr;
    Entity* root = nullptr;
    UiText* hintText = nullptr;
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }
    void OnLateUpdate() override;

private:
    class UIMainMenuManager* _menu = nullptr;
    bool _menuLooked = false;
};

}  // namespace vesk
