#pragma once
// Shader property and keyword names interned to small integers: lookups by id are cheap, and a name
// is stored once for the whole process.
#include <string>
#include <string_view>

namespace vesk {

class ShaderProperty {
public:
    /// The id of `name`, interned on first use (the only time this allocates).
    static int Id(std::string_view name);
    /// The id of `name`, or -1 when it was never interned.
    static int Find(std::string_view name);
    /// The name of an id; empty for an unknown id.
    static const std::string& Name(int id);
};

}  // namespace vesk
