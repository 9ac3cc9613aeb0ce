#pragma once
// The base of the game's scene components: a plain component with development logging hooks that
// do nothing unless development logging is on (see VeskDebug).
#include <string_view>

#include "platform/scene/component.h"

namespace vesk {

class VeskComponent : public Component {
public:
    void Log(std::string_view message) const;
    void print(std::string_view message) const;  // NOLINT: the toolkit's own name
    void LogVariable(std::string_view message) const;

protected:
    VeskComponent() = default;
    VeskComponent(const VeskComponent&) = default;
};

}  // namespace vesk
