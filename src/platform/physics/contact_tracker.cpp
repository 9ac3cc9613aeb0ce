#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace vesk::physics_detail {

void ContactTracker::Reserve(int pairs) {
    const auto n = static_cast<std::size_t>(pairs > 0 ? pairs : 0);
    _cur.reserve(n);
    _prev.reserve(n);
    _curPoints.reserve(n * 2);
    _prevPoints.reserve(n * 2);
    _events.reserve(n * 2);
}

void ContactTracker::Begin() {
    _cur.clear();
    _curPoints.clear();
    _events.clear();
}

void ContactTracker::AddPoint(Collider* a, std::uint32_t keyA, Collider* b, std::uint32_t keyB, bool trigger,
                              const glm::vec3& velocityA, const glm::vec3& velocityB,
                              const TrackedPoint& point) {
    TrackedPoint p = point;
    glm::vec3 va = velocityA, vb = velocityB;
    if (keyA > keyB) {
        std::swap(a, b);
        std::swap(keyA, keyB);
        std::swap(va, vb);
        std::swap(p.OnA, p.OnB);
        p.NormalTowardA = -p.NormalTowardA;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(keyA) << 32) | keyB;
    if (_cur.empty() || _cur.back().SortKey != key) {
        TrackedPair pair;
        pair.SortKey = key;
        pair.A = a;
        pair.B = b;
        pair.KeyA = keyA;
        pair.KeyB = keyB;
        pair.Trigger = trigger;
        pair.FirstPoint = static_cast<int>(_curPoints.size());
        pair.VelocityA = va;
        pair.VelocityB = vb;
        _cur.push_back(pair);
    }
    TrackedPair& pair = _cur.back();
    if (trigger) return;  // triggers need no points
    if (pair.FirstPoint + pair.PointCount != static_cast<int>(_curPoints.size())) return;
    if (pair.PointCount >= 4) return;
    _curPoints.push_back(p);
    ++pair.PointCount;
}

void ContactTracker::Finish() {
    std::sort(_cur.begin(), _cur.end(),
              [](const TrackedPair& x, const TrackedPair& y) { return x.SortKey < y.SortKey; });
    // One pair may come from several manifolds (compound shapes): keep the first entry.
    _cur.erase(std::unique(_cur.begin(), _cur.end(),
                           [](const TrackedPair& x, const TrackedPair& y) { return x.SortKey == y.SortKey; }),
               _cur.end());
    std::size_t i = 0, j = 0;
    while (i < _cur.size() || j < _prev.size()) {
        if (j < _prev.size() && (_prev[j].A == nullptr || _prev[j].B == nullptr)) {
            ++j;
            continue;
        }
        if (j >= _prev.size() || (i < _cur.size() && _cur[i].SortKey < _prev[j].SortKey)) {
            _events.push_back({ContactPhase::Enter, false, static_cast<int>(i++)});
        } else if (i >= _cur.size() || _prev[j].SortKey < _cur[i].SortKey) {
            _events.push_back({ContactPhase::Exit, true, static_cast<int>(j++)});
        } else {
            _events.push_back({ContactPhase::Stay, false, static_cast<int>(i++)});
            ++j;
        }
    }
}

void ContactTracker::Advance() {
    _prev.swap(_cur);
    _prevPoints.swap(_curPoints);
    _cur.clear();
    _curPoints.clear();
    _events.clear();
}

void ContactTracker::Forget(const Collider* c) {
    for (auto* list : {&_cur, &_prev})
        for (TrackedPair& p : *list)
            if (p.A == c || p.B == c) p.A = p.B = nullptr;
}

}  // namespace vesk::physics_detail
