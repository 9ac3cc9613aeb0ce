#pragma once
// An image: a sprite (or a solid colour when it has none), optionally filled in part.
#include "platform/ui/fill_geometry.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_texture.h"

namespace vesk {

class UiImage : public UiGraphic {
    VESK_COMPONENT(UiImage)
public:
    Sprite Image;
    FillMethod Fill = FillMethod::None;
    /// 0..1; used when Fill is not None.
    float FillAmount = 1.0f;
    /// Keeps the sprite's aspect ratio inside the rectangle (centred).
    bool PreserveAspect = false;

    void Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) override;
};

}  // namespace vesk
