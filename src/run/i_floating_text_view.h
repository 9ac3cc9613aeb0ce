#pragma once
// What a floating text needs from the component that draws it (a world-space text of the interface
// toolkit): its string and colour. The drawing component sits on the floating text's entity or a
// child of it.
#include <string_view>

#include <glm/vec4.hpp>

namespace vesk {

class IFloatingTextView {
public:
    virtual ~IFloatingTextView() = default;
    /// The view keeps its own copy of the text.
    virtual void SetText(std::string_view text) = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

}  // namespace vesk
