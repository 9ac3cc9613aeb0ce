#pragma once
// Internal to the physics module: keeps the bodies of a crowd apart without pairing them in
// Bullet. A dense crowd has five or six touching neighbours per body, and Bullet's general
// pipeline (a pair, a manifold and a collision algorithm per neighbour, then solver rows with
// friction) costs several microseconds per pair; spheres on a plane need far less.
//
// Each step the caller adds every crowd body with the position it would reach this step, its
// radius and its inverse mass; Solve() finds the overlapping pairs through a hashed uniform grid
// over the plane (x, z) and pushes each pair apart along the line between the centres, in mass
// proportion, for a few Gauss-Seidel passes (each moving a pair by at most a fifth of its reach). What a body
// was moved by is read back as a position offset, which the caller turns into a velocity for the step.
//
// Every array is flat and reserved up front; a step that outgrows the reserve grows it (and says
// so through OutgrewReserve()). The result depends only on the order bodies were added in.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace vesk::physics_detail {

class CrowdSeparation {
public:
    /// Gauss-Seidel passes over the pairs of a step.
    static constexpr int kIterations = 10;

    void Reserve(int bodies, int pairs);
    /// Starts a step: no bodies.
    void Clear();
    /// Adds a body; `axes` is 1 on the axes it may move along and 0 on locked ones. A body with
    /// inverse mass 0 is an obstacle: others are pushed off it, it never moves. Returns its index.
    int Add(const glm::vec3& position, float radius, float inverseMass, const glm::vec3& axes);
    /// Adds a body of another layer that the crowd yields to (the hero), whose contacts with the
    /// crowd the physics engine still handles: the pass stops the crowd a centimetre inside it, so
    /// that the engine sees the touch (and reports it) instead of a body resting exactly on it.
    int AddObstacle(const glm::vec3& position, float radius);
    static constexpr float kObstacleSkin = 0.01f;
    /// Finds the overlapping pairs and separates them.
    void Solve(int iterations = kIterations);

    int Count() const { return static_cast<int>(_bodies.size()); }
    /// Where body `i` ends up, and how far the pass moved it.
    const glm::vec3& Position(int i) const { return _bodies[static_cast<std::size_t>(i)].Position; }
    glm::vec3 Offset(int i) const;
    /// Pairs that overlapped when the step began.
    int TouchingPairs() const { return _touching; }
    /// The last Solve() needed more room than was reserved (and took it from the heap).
    bool OutgrewReserve() const { return _outgrew; }

    /// The mean and the deepest overlap of the crowd's pairs as the positions stand, in metres
    /// (0 when nothing overlaps). Reads the pairs the last Solve() found.
    void Overlap(float& mean, float& deepest) const;

private:
    struct Body {
        glm::vec3 Position;
        glm::vec3 Start;
        glm::vec3 Axes;
        float Radius;
        float InverseMass;
        std::int32_t CellX, CellZ;
    };
    struct Pair {
        std::int32_t A, B;
    };
    std::uint32_t Bucket(std::int32_t x, std::int32_t z) const;
    void BuildGrid();
    void FindPairs();

    std::vector<Body> _bodies;
    std::vector<Pair> _pairs;
    std::vector<std::int32_t> _bucketStart;  ///< per bucket, the first of its bodies in _sorted
    std::vector<std::int32_t> _sorted;       ///< body indices by bucket
    std::uint32_t _bucketMask = 0;
    float _cell = 1.0f;
    int _touching = 0;
    std::size_t _reservedBodies = 0, _reservedPairs = 0;
    bool _outgrew = false;
};

}  // namespace vesk::physics_detail
