/*
 * Maps stat enum values to fixed interface texts through two positional tables and one shared
 * range-checked lookup. The returned views point at string literals, so they stay valid for the
 * whole run.
 */
#include "skills/stat_type_string_converter.h"

#include <array>

#include "platform/base/errors.h"

namespace vesk {

namespace {

// Position is the enum value: reordering either side without the other mislabels stats.
constexpr std::array<std::string_view, 11> kSkillStatNames = {
    "伤害", "Heal", "区域半径", "冷却时间", "持续", "半径", "射速", "数量", "击退力", "弹跳数量", "通过计数",
};

constexpr std::array<std::string_view, 11> kCharacterStatNames = {
    "移动速度", "伤害",     "降低冷却时间",    "持续",     "效应半径", "射速", "数量",
    "收集半径", "减少伤害", "每5秒回复生命值", "最大生命",
};

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int index) {
    // Tested while still signed, because a negative index would turn into a huge one in the cast.
    if (index < 0 || index >= static_cast<int>(N)) throw ArgumentOutOfRangeError("type");
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view StatTypeStringConverter::GetDisplayName(ActiveSkillStatType type) {
    return Lookup(kSkillStatNames, static_cast<int>(type));
}

std::string_view StatTypeStringConverter::GetDisplayName(StatType type) {
    return Lookup(kCharacterStatNames, static_cast<int>(type));
}

}  // namespace vesk
