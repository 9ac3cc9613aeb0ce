/*
 * Gives content a name and a field table for each interface component, so that screens can be read
 * from JSON and written back. One function hands ComponentRegistry a small callback per type, and
 * the callback pairs content names with member pointers. Where a member needs its own JSON form,
 * the field also takes a kind: colours, enums spelled as words, and sprites spelled as image paths
 * that UiSprites resolves. Fields inherited from UiGraphic and UiSelectable come from two shared
 * helpers, so related components spell them alike.
 */
#include "platform/ui/content/ui_content.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/component_registry.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "platform/ui/world_text.h"

namespace vesk {
namespace {

/// A member of a base class seen as a member of the derived type (field tables take the latter).
template <class D, class B, class M>
M D::*As(M B::*member) {
    // The type of &UiGraphic::Color is a member pointer of UiGraphic, not of the derived class.
    // The cast relies on the standard base-to-derived conversion, which needs an unambiguous,
    // non-virtual base. D can't be deduced from the argument, so callers name it, while B and M
    // are deduced.
    return static_cast<M D::*>(member);
}

/// A sprite named by its image path below the assets folder; null for none (a solid colour).
struct SpriteKind : kind::Plain {
    using Value = Sprite;
    void Read(const JsonNode& n, Sprite& v, LoadContext&) const {
        // Null is handled before the string check because it is a valid value here: it clears a
        // sprite that was already set.
        if (n.IsNull()) {
            v = Sprite{};
            return;
        }
        if (!n.IsString()) n.FailExpected("an image path");
        std::string error;
        // The sprite is filled in place, and the reason for a failed load is reported against this
        // node.
        if (!UiSprites::Current().Get(n.AsString(), v, &error)) n.Fail("cannot read the image: " + error);
    }
    void Write(const Sprite& v, nlohmann::json& out, const WriteContext&) const {
        // A sprite for which UiSprites has no path is written as null, just like an empty one, and
        // so reads back as none.
        const std::string path = v ? UiSprites::Current().PathOf(v) : std::string();
        if (path.empty())
            jsonw::SetNull(out);
        else
            jsonw::SetString(out, path);
    }
};

// Shared by UiText and WorldText so that both accept the same nine words. The words are part of
// the content format: renaming one makes files that use it unreadable, while the enum members can
// be renamed freely.
kind::Enum<TextAnchor> Anchors() {
    return kind::Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
}

// G must derive from UiGraphic. UiImage and UiText call this before adding fields of their own.
template <class G>
void GraphicFields(FieldTable<G>& t) {
    t.Field("color", As<G>(&UiGraphic::Color), kind::Color());
    t.Field("raycastTarget", As<G>(&UiGraphic::RaycastTarget));
}

// The same arrangement for types derived from UiSelectable: UiButton, UiSlider and UiToggle.
template <class S>
void SelectableFields(FieldTable<S>& t) {
    t.Field("interactable", As<S>(&UiSelectable::Interactable));
    t.Field("targetGraphic", As<S>(&UiSelectable::TargetGraphic));
    t.Field("normalTint", As<S>(&UiSelectable::NormalTint), kind::Color());
    t.Field("pressedTint", As<S>(&UiSelectable::PressedTint), kind::Color());
    t.Field("disabledTint", As<S>(&UiSelectable::DisabledTint), kind::Color());
}

}  // namespace

// The quoted type and field names are what content files contain, so they must stay stable even
// when the C++ members behind them are renamed.
void RegisterUiComponents() {
    ComponentRegistry::Register<UiRect>("UiRect", [](FieldTable<UiRect>& t) {
        t.Field("anchorMin", &UiRect::AnchorMin);
        t.Field("anchorMax", &UiRect::AnchorMax);
        t.Field("pivot", &UiRect::Pivot);
        t.Field("anchoredPosition", &UiRect::AnchoredPosition);
        t.Field("sizeDelta", &UiRect::SizeDelta);
    });
    ComponentRegistry::Register<UiCanvas>("UiCanvas", [](FieldTable<UiCanvas>& t) {
        t.Field("referenceResolution", &UiCanvas::ReferenceResolution);
        t.Field("sortOrder", &UiCanvas::SortOrder);
    });
    ComponentRegistry::Register<UiGroup>("UiGroup", [](FieldTable<UiGroup>& t) {
        t.Field("alpha", &UiGroup::Alpha);
        t.Field("interactable", &UiGroup::Interactable);
        t.Field("blocksRaycasts", &UiGroup::BlocksRaycasts);
    });
    ComponentRegistry::Register<UiImage>("UiImage", [](FieldTable<UiImage>& t) {
        GraphicFields(t);
        // A sprite has no plain JSON value, so SpriteKind translates between it and its image
        // path.
        t.Field("sprite", &UiImage::Image, SpriteKind{});
        // The words select the cases of FillPolygon, where None gives the whole square whatever
        // the fill amount is.
        t.Field("fill", &UiImage::Fill,
                kind::Enum<FillMethod>({{"None", FillMethod::None},
                                        {"Horizontal", FillMethod::Horizontal},
                                        {"Vertical", FillMethod::Vertical},
                                        {"Radial", FillMethod::Radial}}));
        t.Field("fillAmount", &UiImage::FillAmount);
        t.Field("preserveAspect", &UiImage::PreserveAspect);
    });
    ComponentRegistry::Register<UiText>("UiText", [](FieldTable<UiText>& t) {
        GraphicFields(t);
        t.Field("text", &UiText::Text);
        t.Field("fontSize", &UiText::FontSize);
        t.Field("alignment", &UiText::Alignment, Anchors());
        t.Field("wrap", &UiText::Wrap);
        t.Field("bestFit", &UiText::BestFit);
        t.Field("bestFitMinSize", &UiText::BestFitMinSize);
        t.Field("bestFitMaxSize", &UiText::BestFitMaxSize);
        t.Field("lineSpacing", &UiText::LineSpacing);
        t.Field("richText", &UiText::RichText);
    });
    // A button adds nothing to the inherited selectable fields.
    ComponentRegistry::Register<UiButton>("UiButton", [](FieldTable<UiButton>& t) { SelectableFields(t); });
    ComponentRegistry::Register<UiSlider>("UiSlider", [](FieldTable<UiSlider>& t) {
        SelectableFields(t);
        t.Field("fillRect", &UiSlider::FillRect);
        t.Field("handleRect", &UiSlider::HandleRect);
        t.Field("direction", &UiSlider::Direction,
                kind::Enum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                             {"RightToLeft", SliderDirection::RightToLeft},
                                             {"BottomToTop", SliderDirection::BottomToTop},
                                             {"TopToBottom", SliderDirection::TopToBottom}}));
    });
    ComponentRegistry::Register<UiToggle>("UiToggle", [](FieldTable<UiToggle>& t) {
        SelectableFields(t);
        t.Field("checkmark", &UiToggle::Checkmark);
        t.Field("dragDistance", &UiToggle::DragDistance);
    });
    // Both references may be left unset, since the stick tests them before use, and a radius of 0
    // or less falls back to half the background's width.
    ComponentRegistry::Register<FloatingStick>("FloatingStick", [](FieldTable<FloatingStick>& t) {
        t.Field("background", &FloatingStick::Background);
        t.Field("handle", &FloatingStick::Handle);
        t.Field("radius", &FloatingStick::Radius);
        t.Field("deadZone", &FloatingStick::DeadZone);
    });
    ComponentRegistry::Register<WorldText>("WorldText", [](FieldTable<WorldText>& t) {
        t.Field("text", &WorldText::Text);
        t.Field("size", &WorldText::Size);
        t.Field("color", &WorldText::Color, kind::Color());
        // Takes the same words as the alignment of UiText.
        t.Field("alignment", &WorldText::Alignment, Anchors());
        t.Field("richText", &WorldText::RichText);
        t.Field("outlineWidth", &WorldText::OutlineWidth);
        t.Field("outlineColor", &WorldText::OutlineColor, kind::Color());
    });
    // The table is empty because the type has no settings in content, but it must still be
    // registered for its name to be known.
    ComponentRegistry::Register<UiEventSystem>("UiEventSystem", [](FieldTable<UiEventSystem>&) {});
}

}  // namespace vesk
