/*
 * Forwards the component's two frame steps to the scene's interface system: input on update,
 * tweens on late update.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace vesk {

void UiEventSystem::OnUpdate() {
    UiSystem::Of(GetScene()).ProcessInput(Input::Current());
}

void UiEventSystem::OnLateUpdate() {
    UiSystem::Of(GetScene()).AdvanceTweens();
}

}  // namespace vesk
