/*
 * Links a group to its entity's rectangle on creation, and on destruction unlinks it unless the
 * rectangle holds another group.
 */
#include "platform/ui/ui_group.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

void UiGroup::OnCreate() {
    if (auto* r = GetEntity().GetComponent<UiRect>()) r->Link(this);
}

void UiGroup::OnDestroy() {
    if (auto* r = GetEntity().GetComponent<UiRect>())
        if (r->Group() == this) r->Link(static_cast<UiGroup*>(nullptr));
}

}  // namespace vesk
