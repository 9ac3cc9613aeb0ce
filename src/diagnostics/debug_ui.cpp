/*
 * Formats the entity factory's statistics into one reused string on every update and shows it in
 * one of two places. OnStart looks for a text control below the entity, and OnUpdate then sets its
 * text. The overlay callback added by OnEnable draws the string only while there is no such
 * control.
 */
#include "diagnostics/debug_ui.h"

#include <cstdio>

#include "platform/scene/entity.h"
#include "platform/ui/debug/debug_ui.h"
#include "platform/ui/ui_text.h"
#include "run/entity_factory.h"

namespace vesk {

DebugUI::DebugUI() {
    _text.reserve(256);
}

DebugUI::DebugUI(const DebugUI& other)
    : VeskComponent(other), TextRect(other.TextRect), FontSize(other.FontSize) {
    // Only the settings are copied: the text control and the callback token belong to the other
    // instance, so here they start empty.
    _text.reserve(256);
}

void DebugUI::OnStart() {
    _textField = GetEntity().GetComponentInChildren<UiText>(true);
}

void DebugUI::OnEnable() {
    _guiToken = DebugUi::Current().OnGui().Add([this](DebugUi& ui) {
        if (!_textField) ui.Label(TextRect, _text, FontSize);
    });
}

void DebugUI::OnDisable() {
    if (_guiToken) DebugUi::Current().OnGui().Remove(_guiToken);
    // Zero means not registered, so disabling twice removes the callback once.
    _guiToken = 0;
}

void DebugUI::OnUpdate() {
    Format(EntityFactory::Instance().GetStatistics(), _text);
    if (_textField) _textField->SetText(_text);
}

void DebugUI::Format(const EntityFactoryStatistics& s, std::string& out) {
    const double frames = s.FrameCount > 0 ? static_cast<double>(s.FrameCount) : 0.0;
    char b[256];
    std::snprintf(
        b, sizeof b,
        "InUse:%d\nWatched:%d\nFree:%d\nPool:%d\nRequestCount:%d\nAllocCount:%d\nAllocPerFrame:%.2f\n"
        "ReqPerFrame:%.2f",
        s.InUse, s.Watched, s.Free, s.PoolCount, s.RequestCount, s.AllocCount,
        frames > 0 ? s.AllocCount / frames : 0.0, frames > 0 ? s.RequestCount / frames : 0.0);
    out.assign(b);
}

}  // namespace vesk
