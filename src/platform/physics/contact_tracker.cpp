/*
 * Collects the pairs touching in one step and compares them with the previous step's to produce
 * enter, stay and exit events. For a step the calls run Begin, AddPair with its AddPoint calls,
 * Finish, then Advance once the events have been read. Pairs and points lie in flat lists, and
 * separate lists of key and index give the sorted order without moving the pairs.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace vesk::physics_detail {

void ContactTracker::Reserve(int pairs) {
    const auto n = static_cast<std::size_t>(pairs > 0 ? pairs : 0);
    for (auto* v : {&_cur, &_prev}) v->reserve(n);
    for (auto* v : {&_curPoints, &_prevPoints}) v->reserve(n * 2);
    for (auto* v : {&_curOrder, &_prevOrder}) v->reserve(n);
    // One step can list up to n current pairs plus n exits.
    _events.reserve(n * 2);
    _exits.reserve(n);
    _reservedPairs = n;
    _reservedPoints = n * 2;
}

bool ContactTracker::OutgrewReserve() const {
    for (const auto* v : {&_cur, &_prev})
        if (v->capacity() > _reservedPairs) return true;
    for (const auto* v : {&_curPoints, &_prevPoints})
        if (v->capacity() > _reservedPoints) return true;
    return _events.capacity() > 2 * _reservedPairs;
}

void ContactTracker::Begin() {
    _cur.clear();
    _curPoints.clear();
    _curOrder.clear();
    _events.clear();
}

void ContactTracker::AddPair(ColliderState* a, std::uint32_t keyA, ColliderState* b, std::uint32_t keyB,
                             bool trigger, const glm::vec3& velocityA, const glm::vec3& velocityB) {
    // Kept for the AddPoint calls that follow, which must flip their points the same way.
    _swapped = keyA > keyB;
    TrackedPair p;
    p.A = _swapped ? b : a;
    p.B = _swapped ? a : b;
    p.KeyA = _swapped ? keyB : keyA;
    p.KeyB = _swapped ? keyA : keyB;
    p.VelocityA = _swapped ? velocityB : velocityA;
    p.VelocityB = _swapped ? velocityA : velocityB;
    p.Trigger = trigger;
    p.FirstPoint = static_cast<int>(_curPoints.size());
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. Keys 2 and 5
    // give 0x0000000200000005, whichever side was passed first.
    _curOrder.push_back({(static_cast<std::uint64_t>(p.KeyA) << 32) | p.KeyB, static_cast<int>(_cur.size())});
    _cur.push_back(p);
}

void ContactTracker::AddPoint(const TrackedPoint& point) {
    TrackedPair& p = _cur.back();
    if (p.Trigger || p.PointCount >= kMaxPoints) return;  // triggers need no points
    TrackedPoint& q = _curPoints.emplace_back(point);
    if (_swapped) {
        std::swap(q.OnA, q.OnB);
        // The normal pointed towards the caller's a, which is now B.
        q.NormalTowardA = -q.NormalTowardA;
    }
    ++p.PointCount;
}

void ContactTracker::Finish() {
    // Ties on the key go to the lower index, so the pair added first survives both the marking and
    // std::unique.
    std::sort(_curOrder.begin(), _curOrder.end(), [](const Order& x, const Order& y) {
        return x.Key < y.Key || (x.Key == y.Key && x.Index < y.Index);
    });
    // One pair may come from several manifolds (compound shapes): the first one counts.
    for (std::size_t k = 1; k < _curOrder.size(); ++k)
        if (_curOrder[k].Key == _curOrder[k - 1].Key)
            _cur[static_cast<std::size_t>(_curOrder[k].Index)].Duplicate = true;
    _curOrder.erase(std::unique(_curOrder.begin(), _curOrder.end(),
                                [](const Order& x, const Order& y) { return x.Key == y.Key; }),
                    _curOrder.end());
    // Both lists are sorted by key: one merge finds stays and exits.
    _exits.clear();
    // With previous keys 5 and 7 and current keys 5 and 9, 5 stays, 7 exits and 9 enters.
    std::size_t i = 0, j = 0;
    while (i < _curOrder.size() || j < _prevOrder.size()) {
        if (j < _prevOrder.size() && !_prev[static_cast<std::size_t>(_prevOrder[j].Index)].A) {
            ++j;  // a side was destroyed
        } else if (j >= _prevOrder.size() || (i < _curOrder.size() && _curOrder[i].Key < _prevOrder[j].Key)) {
            _cur[static_cast<std::size_t>(_curOrder[i++].Index)].Phase = ContactPhase::Enter;
        } else if (i >= _curOrder.size() || _prevOrder[j].Key < _curOrder[i].Key) {
            _exits.push_back(_prevOrder[j++].Index);
        } else {
            _cur[static_cast<std::size_t>(_curOrder[i++].Index)].Phase = ContactPhase::Stay;
            ++j;
        }
    }
    for (std::size_t k = 0; k < _cur.size(); ++k)
        if (!_cur[k].Duplicate) _events.push_back({_cur[k].Phase, false, static_cast<int>(k)});
    for (int e : _exits) _events.push_back({ContactPhase::Exit, true, e});
}

void ContactTracker::Advance() {
    _prev.swap(_cur);
    _prevPoints.swap(_curPoints);
    _prevOrder.swap(_curOrder);
    _cur.clear();
    _curPoints.clear();
    _curOrder.clear();
    // Event indices refer to the lists as they stood before the swap.
    _events.clear();
}

void ContactTracker::Forget(const ColliderState* s) {
    // Pairs are nulled, not erased, so the indices in the order lists and events stay valid;
    // Finish passes over them in the previous list without an exit.
    for (auto* list : {&_cur, &_prev})
        for (TrackedPair& p : *list)
            if (p.A == s || p.B == s) p.A = p.B = nullptr;
}

}  // namespace vesk::physics_detail
