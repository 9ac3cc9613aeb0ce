/*
 * Holds the arrays of a skill definition to one common length, set by the first array that
 * node.Keys() yields; the table that breaks the rule is the one that gets Fail.
 */
#include "waves/skill_info_fields.h"

#include <optional>

namespace vesk {

void CheckLevelTables(const JsonNode& node) {
    std::optional<JsonNode> first;
    std::string firstKey;
    for (const std::string& key : node.Keys()) {
        JsonNode table = node.Get(key);
        // Texts and single numbers stand beside the tables and have no levels.
        if (!table.IsArray()) continue;
        if (table.Size() == 0) table.Fail("a level table needs at least one level");
        if (!first) {
            first = table;
            firstKey = key;
        } else if (table.Size() != first->Size()) {
            table.Fail("has " + std::to_string(table.Size()) + " levels where " + firstKey + " has " +
                       std::to_string(first->Size()));
        }
    }
}

}  // namespace vesk
