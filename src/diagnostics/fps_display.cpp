/*
 * Smooths the unscaled frame time on each update and keeps the matching rate as text, which a
 * callback draws on the debug overlay between OnEnable and OnDisable.
 */
#include "diagnostics/fps_display.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/time.h"
#include "platform/ui/debug/debug_ui.h"

namespace vesk {

FrameRateLabel::FrameRateLabel() {
    _text.reserve(32);
}

FrameRateLabel::FrameRateLabel(const FrameRateLabel& other)
    : VeskComponent(other),
      _fontSize(other._fontSize),
      _textColor(other._textColor),
      _textRect(other._textRect) {
    _text.reserve(32);
}

void FrameRateLabel::OnEnable() {
    _guiToken = DebugUi::Current().OnGui().Add(
        [this](DebugUi& ui) { ui.Label(_textRect, _text, _fontSize, _textColor); });
}

void FrameRateLabel::OnDisable() {
    if (_guiToken) DebugUi::Current().OnGui().Remove(_guiToken);
    _guiToken = 0;
}

void FrameRateLabel::OnUpdate() {
    Advance(Time::UnscaledDeltaTime());
}

void FrameRateLabel::Advance(float unscaledDeltaTime) {
    // Moves a tenth of the way to the new frame time. Starting from 0 with frames of 0.02 s it
    // goes to 0.002, then 0.0038, so the label falls from 500 through 263 towards 50.
    _deltaTime += (unscaledDeltaTime - _deltaTime) * 0.1f;
    // The negated test also catches NaN, and the previous text then stays.
    if (!(_deltaTime > 0)) return;  // no frame time yet: no rate to show
    char b[32];
    // Rounded half away from zero, with no decimals.
    std::snprintf(b, sizeof b, "(%.0f fps)", std::round(1.0 / static_cast<double>(_deltaTime)));
    _text.assign(b);
}

}  // namespace vesk
