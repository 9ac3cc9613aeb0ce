/*
 * Forwards the component logging hooks to VeskDebug, which drops each message unless logging is
 * on; print and Log behave alike.
 */
#include "core/vesk_component.h"

#include "core/vesk_debug.h"

namespace vesk {

void VeskComponent::Log(std::string_view message) const {
    VeskDebug::Log(message);
}
void VeskComponent::print(std::string_view message) const {
    VeskDebug::Log(message);
}
void VeskComponent::LogVariable(std::string_view message) const {
    VeskDebug::LogVariable(message);
}

}  // namespace vesk
