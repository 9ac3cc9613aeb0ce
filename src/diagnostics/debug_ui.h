#pragma once
// The entity factory's pool statistics as text: into the first text control among the entity's
// children when there is one, otherwise on the debug overlay.
#include <string>

#include <glm/vec4.hpp>

#include "core/vesk_component.h"

namespace vesk {

class UiText;
struct EntityFactoryStatistics;

class DebugUI final : public VeskComponent {
    VESK_COMPONENT(DebugUI)
public:
    /// Where the overlay text goes (x, y, width, height from the top-left), without a text control.
    glm::vec4 TextRect{20, 50, 320, 200};
    float FontSize = 18;

    DebugUI();
    DebugUI(const DebugUI& other);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// "InUse:{0}\nWatched:{1}\nFree:{2}\nPool:{3}\nRequestCount:{4}\nAllocCount:{5}\n
    /// AllocPerFrame:{6:F2}\nReqPerFrame:{7:F2}" into `out` (its storage reused); the per-frame
    /// figures are 0 before the first frame.
    static void Format(const EntityFactoryStatistics& s, std::string& out);
    const std::string& Text() const { return _text; }

private:
    UiText* _textField = nullptr;
    std::string _text;
    unsigned _guiToken = 0;
};

}  // namespace vesk
