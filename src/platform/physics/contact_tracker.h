#pragma once
// Internal to the physics module: turns the touching pairs of successive steps into enter, stay
// and exit events. A collider takes part under a key that is renewed every time it is enabled, so
// a pair that was touching before one side was deactivated (or reused from a pool) is never
// continued or exited: it simply ends.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace vesk {
class Collider;
}

namespace vesk::physics_detail {

enum class ContactPhase : int { Enter = 0, Stay = 1, Exit = 2 };

struct TrackedPoint {
    glm::vec3 OnA{0.0f};
    glm::vec3 OnB{0.0f};
    glm::vec3 NormalTowardA{0.0f};
    float Separation = 0;
};

/// A touching pair; A has the lower key.
struct TrackedPair {
    std::uint64_t SortKey = 0;
    Collider* A = nullptr;  ///< null once A was destroyed
    Collider* B = nullptr;
    std::uint32_t KeyA = 0;
    std::uint32_t KeyB = 0;
    bool Trigger = false;
    int FirstPoint = 0;
    int PointCount = 0;
    glm::vec3 VelocityA{0.0f};
    glm::vec3 VelocityB{0.0f};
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
    /// Adds one contact point of a pair (points of one pair are expected to arrive together).
    /// keyA and keyB must differ.
    void AddPoint(Collider* a, std::uint32_t keyA, Collider* b, std::uint32_t keyB, bool trigger,
                  const glm::vec3& velocityA, const glm::vec3& velocityB, const TrackedPoint& pointOnAB);
    /// Sorts the step's pairs and compares them with the previous step's. Exits are listed for
    /// pairs of the previous step that are no longer touching; the caller decides whether both
    /// sides are still the same live colliders.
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
    int CurrentCount() const { return static_cast<int>(_cur.size()); }

    /// A destroyed collider: its pairs are dropped from every list.
    void Forget(const Collider* c);

private:
    std::vector<TrackedPair> _cur, _prev;
    std::vector<TrackedPoint> _curPoints, _prevPoints;
    std::vector<ContactEvent> _events;
};

}  // namespace vesk::physics_detail
