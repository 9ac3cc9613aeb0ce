#include "ui/start_hint.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"
#include "ui/ui_main_menu_manager.h"
#include "ui/ui_manager.h"

namespace vesk {

void UIStartHint::OnLateUpdate() {
    if (!flow || !root) return;
    // The main menu has its own hint; this one is for the touches after it.
    if (!_menuLooked) {
        _menu = GetScene().FindComponent<UIMainMenuManager>(true);
        _menuLooked = true;
    }
    const bool show = flow->WaitingForTouch() && !(_menu && _menu->IsOn());
    root->SetActive(show);
    if (show && hintText)
        hintText->SetText(flow->StartingSkillSelected() ? "点击屏幕开始\n按住屏幕拖动来移动英雄"
                                                        : "点击屏幕选择初始技能");
}

}  // namespace vesk
