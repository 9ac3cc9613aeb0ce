/*
 * Throws the error that carries a failed assertion's message.
 */
#include "core/debug_lib.h"

#include <string>

namespace vesk {

void DebugLib::Fail(std::string_view message) {
    throw AssertionFailedError(std::string(message));
}

}  // namespace vesk
