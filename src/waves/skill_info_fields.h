#pragma once
// The stored fields every active skill definition shares, for the field tables of each kind.
#include <string>

#include "gameplay/skill_info.h"
#include "platform/content/component_registry.h"

namespace vesk {

/// Every array of an active skill definition is a level table: element i holds level i. Each has
/// at least one level and all have the same number (a skill is raised up to the last level of
/// one table and reads every other at that level).
void CheckLevelTables(const JsonNode& node);

/// The texts every active skill definition has (members of the base, seen as the derived type's),
/// and the rule over its level tables.
template <class T>
void SkillTexts(FieldTable<T>& t) {
    using Text = std::string T::*;
    t.Field("UIIcon", static_cast<Text>(&SkillInfo::UIIcon));
    t.Field("Name", static_cast<Text>(&SkillInfo::Name)).Required();
    t.Field("Description", static_cast<Text>(&SkillInfo::Description));
    t.Check([](const T&, const JsonNode& node) { CheckLevelTables(node); });
}

}  // namespace vesk
