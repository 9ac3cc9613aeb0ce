#pragma once
// An on-screen frame-rate label on the debug overlay: the frame time smoothed by 10 % a frame,
// shown as "(N fps)". FPSDisplay and FPSGuiDisplay are the same label under two names.
#include <string>

#include <glm/vec4.hpp>

#include "core/vesk_component.h"

namespace vesk {

class FrameRateLabel : public VeskComponent {
public:
    float _fontSize = 24;
    glm::vec4 _textColor{1.0f};
    glm::vec4 _textRect{20, 20, 200, 20};  ///< x, y, width, height in pixels from the top-left

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The per-frame step with an explicit unscaled frame time.
    void Advance(float unscaledDeltaTime);
    const std::string& Text() const { return _text; }
    float SmoothedDeltaTime() const { return _deltaTime; }

protected:
    FrameRateLabel();
    FrameRateLabel(const FrameRateLabel& other);

private:
    float _deltaTime = 0;
    std::string _text;
    unsigned _guiToken = 0;
};

class FPSDisplay final : public FrameRateLabel {
    VESK_COMPONENT(FPSDisplay)
public:
    FPSDisplay() = default;
};

class FPSGuiDisplay final : public FrameRateLabel {
    VESK_COMPONENT(FPSGuiDisplay)
public:
    FPSGuiDisplay() = default;
};

}  // namespace vesk
