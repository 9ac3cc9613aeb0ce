/*
 * Interns names as consecutive ids in one process-wide table, held both as a list indexed by id
 * and as a list sorted by name. Id and Find share one binary search over the sorted list; Id adds
 * a missing name to both.
 */
#include "platform/render/shader_property.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vesk {
namespace {
struct Table {
    std::vector<std::string> names;                   // by id
    std::vector<std::pair<std::string, int>> sorted;  // by name, for lookup
};
Table& T() {
    static Table* t = new Table();  // process lifetime; ids stay valid until exit
    return *t;
}
auto Lower(std::string_view name) {
    auto& s = T().sorted;
    return std::lower_bound(
        s.begin(), s.end(), name,
        [](const std::pair<std::string, int>& a, std::string_view k) { return a.first < k; });
}
}  // namespace

int ShaderProperty::Id(std::string_view name) {
    auto it = Lower(name);
    if (it != T().sorted.end() && it->first == name) return it->second;
    int id = static_cast<int>(T().names.size());
    T().names.emplace_back(name);
    // Inserting at the lower bound keeps the list sorted, as the search requires; pairs shift, but
    // the ids they carry stay the same.
    T().sorted.insert(it, {std::string(name), id});
    return id;
}

int ShaderProperty::Find(std::string_view name) {
    auto it = Lower(name);
    return (it != T().sorted.end() && it->first == name) ? it->second : -1;
}

const std::string& ShaderProperty::Name(int id) {
    static const std::string empty;
    if (id < 0 || id >= static_cast<int>(T().names.size())) return empty;
    return T().names[static_cast<std::size_t>(id)];
}

}  // namespace vesk
