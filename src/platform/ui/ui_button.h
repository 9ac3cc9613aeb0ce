#pragma once
// A button: a press released over it while it is interactable is a click.
#include "platform/base/callback_list.h"
#include "platform/ui/ui_selectable.h"

namespace vesk {

class UiButton : public UiSelectable {
    VESK_COMPONENT(UiButton)
public:
    UiButton() = default;
    UiButton(const UiButton& o) : UiSelectable(o) {}  ///< listeners are not copied

    CallbackList<> OnClick;
    int ClickCount() const { return _clicks; }

protected:
    void Click(const UiPointerEvent&) override {
        ++_clicks;
        OnClick.Invoke();
    }

private:
    int _clicks = 0;
};

}  // namespace vesk
