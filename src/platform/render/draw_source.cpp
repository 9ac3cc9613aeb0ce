/*
 * Keeps one process-wide list of draw sources in registration order, without owning them, so a
 * source must be removed before it dies.
 */
#include "platform/render/draw_source.h"

#include <algorithm>

namespace vesk {
namespace {
std::vector<IDrawSource*>& Sources() {
    static std::vector<IDrawSource*> sources;
    return sources;
}
}  // namespace

void DrawSources::Add(IDrawSource* source) {
    auto& s = Sources();
    // Null and repeated registrations are ignored.
    if (source && std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void DrawSources::Remove(IDrawSource* source) {
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), source), s.end());
}

const std::vector<IDrawSource*>& DrawSources::All() {
    return Sources();
}

}  // namespace vesk
