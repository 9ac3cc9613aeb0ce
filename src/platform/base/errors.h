#pragma once
// Programming errors are raised as exceptions of these standard kinds. Gameplay code does not catch
// them; the frame loop does, logs them and ends the process with exit code 3.
#include <stdexcept>
#include <string>

namespace vesk {

/// A list, grid or array index outside its valid range.
class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
    IndexOutOfRangeError() : std::out_of_range("Index was out of range.") {}
};

/// An argument (typically an enumeration value) outside its set; names the parameter.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(std::string paramName, const std::string& detail = {})
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                            "')" + (detail.empty() ? "" : ": " + detail)),
          _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// A required reference was missing.
class NullReferenceError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
    NullReferenceError() : std::invalid_argument("Object reference not set to an instance of an object.") {}
};

/// An operation the object does not support (for example resetting an enumerator).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    NotSupportedError() : std::logic_error("Specified method is not supported.") {}
};

}  // namespace vesk
