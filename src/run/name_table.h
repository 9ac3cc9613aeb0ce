#pragma once
// Interned names: one stable copy of each distinct text for the whole process, so that records
// queued during play (skill damage events) can refer to a name without copying it.
#include <string_view>

namespace vesk {

class NameTable {
public:
    /// The stored copy of `name` (made on first sight; later calls allocate nothing).
    static std::string_view Intern(std::string_view name);
};

}  // namespace vesk
