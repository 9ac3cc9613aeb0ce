#pragma once
// Internal to the physics module: turns the touching pairs of successive steps into enter, stay
// and exit events. A collider takes part under a key that is renewed every time it is enabled, so
// a pair that was touching before one side was deactivated (or reused from a pool) is never
// continued or exited: it simply ends.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collision.h"

namespace vesk::physics_detail {

struct ColliderState;

enum class ContactPhase : int { Enter = 0, Stay = 1, Exit = 2 };

struct TrackedPoint {
    glm::vec3 OnA{0.0f};
    glm::vec3 OnB{0.0f};
    glm::vec3 NormalTowardA{0.0f};
    float Separation = 0;
};

/// A touching pair; A has the lower key.
struct TrackedPair {
    ColliderState* A = nullptr;  ///< null once either side was destroyed
    ColliderState* B = nullptr;
    std::uint32_t KeyA = 0;
    std::uint32_t KeyB = 0;
    int FirstPoint = 0;
    int PointCount = 0;
    glm::vec3 VelocityA{0.0f};
    glm::vec3 VelocityB{0.0f};
    bool Trigger = false;
    bool Duplicate = false;  ///< the same pair came earlier from another manifold (compounds)
    ContactPhase Phase = ContactPhase::Enter;
};

struct ContactEvent {
    ContactPhase Phase;
    bool FromPrevious;  ///< exits refer to the previous step's pair list
    int Index;
};

class ContactTracker {
public:
    void Reserve(int pairs);

    /// Starts collecting a step's pairs.
    void Begin();
    /// Starts a pair (keys must differ); its points follow with AddPoint.
    void AddPair(ColliderState* a, std::uint32_t keyA, ColliderState* b, std::uint32_t keyB, bool trigger,
                 const glm::vec3& velocityA, const glm::vec3& velocityB);
    /// A point of the pair added last, with OnA on the side passed as `a` there.
    void AddPoint(const TrackedPoint& point);
    /// Compares the step's pairs with the previous step's. Events list the pairs in the order they
    /// were added (enter or stay), then the previous step's pairs that are no longer touching
    /// (exit); the caller decides whether both sides are still the same live colliders.
    void Finish();
    /// Makes the current pairs the previous ones for the next step.
    void Advance();

    const std::vector<ContactEvent>& Events() const { return _events; }
    const TrackedPair& Pair(const ContactEvent& e) const {
        return e.FromPrevious ? _prev[e.Index] : _cur[e.Index];
    }
    const TrackedPoint* Points(const ContactEvent& e) const {
        const std::vector<TrackedPoint>& pts = e.FromPrevious ? _prevPoints : _curPoints;
        return pts.data() + Pair(e).FirstPoint;
    }
    /// Pairs touching after the last step (kept as the previous list once delivered).
    int TouchingCount() const { return static_cast<int>(_prevOrder.size()); }

    /// Whether any list has outgrown its reserve (and so allocated) since Reserve.
    bool OutgrewReserve() const;

    /// A destroyed collider: its pairs are dropped from every list.
    void Forget(const ColliderState* s);

private:
    struct Order {
        std::uint64_t Key;
        int Index;
    };
    static constexpr int kMaxPoints = Collision::kMaxContacts;  ///< all a callback can be given
    std::vector<TrackedPair> _cur, _prev;
    std::vector<TrackedPoint> _curPoints, _prevPoints;
    // Pair indices sorted by key; unique keys.
    std::vector<Order> _curOrder, _prevOrder;
    std::vector<ContactEvent> _events;
    std::vector<int> _exits;
    bool _swapped = false;  ///< the pair added last had its sides swapped
    std::size_t _reservedPairs = 0, _reservedPoints = 0;
};

}  // namespace vesk::physics_detail
