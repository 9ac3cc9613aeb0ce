#include "run/name_table.h"

#include <memory>
#include <string>
#include <vector>

namespace vesk {

std::string_view NameTable::Intern(std::string_view name) {
    // Each name in its own allocation, so a stored view never moves; kept for the process.
    static auto* names = new std::vector<std::unique_ptr<std::string>>();
    for (const auto& n : *names)
        if (*n == name) return *n;
    names->push_back(std::make_unique<std::string>(name));
    return *names->back();
}

}  // namespace vesk
