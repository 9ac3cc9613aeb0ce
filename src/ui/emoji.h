#pragma once
// Short emoji names in texts (":fire:") turned into the emoji themselves (the notification texts
// use them).
#include <string>
#include <string_view>

namespace vesk {

class Emoji {
public:
    /// Every ":name:" becomes its emoji; a name not in the table disappears with its colons; a ':'
    /// without a closing one is dropped and the rest is kept as it is.
    static std::string Translate(std::string_view inp);
    /// The emoji of a short name (UTF-8), or empty when the table has none.
    static std::string_view Lookup(std::string_view name);
};

}  // namespace vesk
