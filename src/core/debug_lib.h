#pragma once
// Development assertions: a failed one raises an error carrying its message, so the operation that
// asserted is abandoned.
#include <stdexcept>
#include <string_view>

namespace vesk {

class AssertionFailedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class DebugLib {
public:
    static void Assert(bool expr, std::string_view message) {
        if (!expr) Fail(message);
    }

private:
    [[noreturn]] static void Fail(std::string_view message);
};

}  // namespace vesk
