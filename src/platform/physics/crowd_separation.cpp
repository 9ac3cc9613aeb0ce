#include "platform/physics/crowd_separation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace vesk::physics_detail {
namespace {

// Pairs are gathered up to this share of their reach beyond touching, so that bodies pushed into
// each other during the passes are still in the list.
constexpr float kSlop = 0.25f;
// A pass moves a pair apart by at most this share of its reach. A crowd that every member steers
// into packs tighter than the passes can undo in one step; uncapped, a body squeezed between many
// neighbours is thrown out of the pile by metres in one step (and lands on others).
constexpr float kMostPush = 0.2f;

std::uint32_t BucketsFor(std::size_t bodies) {
    std::uint32_t n = 64;
    while (n < 2 * bodies) n *= 2;
    return n;
}

}  // namespace

void CrowdSeparation::Reserve(int bodies, int pairs) {
    const auto b = static_cast<std::size_t>(std::max(bodies, 0));
    const auto p = static_cast<std::size_t>(std::max(pairs, 0));
    _bodies.reserve(b);
    _sorted.reserve(b);
    _pairs.reserve(p);
    _bucketStart.reserve(BucketsFor(b) + 1);
    _reservedBodies = std::max(_reservedBodies, b);
    _reservedPairs = std::max(_reservedPairs, p);
}

void CrowdSeparation::Clear() {
    _bodies.clear();
    _pairs.clear();
    _touching = 0;
}

int CrowdSeparation::Add(const glm::vec3& position, float radius, float inverseMass, const glm::vec3& axes) {
    Body b;
    b.Position = b.Start = position;
    b.Axes = axes;
    b.Radius = std::max(radius, 0.0f);
    b.InverseMass = std::max(inverseMass, 0.0f);
    b.CellX = b.CellZ = 0;
    _bodies.push_back(b);
    return static_cast<int>(_bodies.size()) - 1;
}

int CrowdSeparation::AddObstacle(const glm::vec3& position, float radius) {
    return Add(position, std::max(radius - kObstacleSkin, 0.0f), 0.0f, glm::vec3(0.0f));
}

glm::vec3 CrowdSeparation::Offset(int i) const {
    const Body& b = _bodies[static_cast<std::size_t>(i)];
    return b.Position - b.Start;
}

std::uint32_t CrowdSeparation::Bucket(std::int32_t x, std::int32_t z) const {
    const std::uint32_t h =
        static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
    return h & _bucketMask;
}

void CrowdSeparation::BuildGrid() {
    // Cells as wide as the largest body: every pair that touches lies in neighbouring cells.
    float largest = 0;
    for (const Body& b : _bodies) largest = std::max(largest, b.Radius);
    _cell = std::max(2.0f * largest * (1.0f + kSlop), 1e-3f);
    const float inverse = 1.0f / _cell;
    // Cells beyond the int range (a body flung far off) all land in the outermost ones: slower
    // there, never wrong, since pairs are tested by distance.
    constexpr float kLimit = 1e9f;
    for (Body& b : _bodies) {
        b.CellX = static_cast<std::int32_t>(std::floor(std::clamp(b.Start.x * inverse, -kLimit, kLimit)));
        b.CellZ = static_cast<std::int32_t>(std::floor(std::clamp(b.Start.z * inverse, -kLimit, kLimit)));
    }
    // Counting sort of the bodies by bucket.
    const std::uint32_t buckets = BucketsFor(_bodies.size());
    _bucketMask = buckets - 1;
    _bucketStart.assign(buckets + 1, 0);
    for (const Body& b : _bodies) ++_bucketStart[Bucket(b.CellX, b.CellZ) + 1];
    for (std::uint32_t i = 0; i < buckets; ++i) _bucketStart[i + 1] += _bucketStart[i];
    _sorted.resize(_bodies.size());
    // Filled from the back so that each bucket lists its bodies in the order they were added.
    for (std::size_t i = _bodies.size(); i-- > 0;) {
        const Body& b = _bodies[i];
        const std::uint32_t at = Bucket(b.CellX, b.CellZ) + 1;
        _sorted[static_cast<std::size_t>(--_bucketStart[at])] = static_cast<std::int32_t>(i);
    }
    // _bucketStart[k + 1] now holds bucket k's start: shift down by one.
    for (std::uint32_t i = 0; i < buckets; ++i) _bucketStart[i] = _bucketStart[i + 1];
    _bucketStart[buckets] = static_cast<std::int32_t>(_bodies.size());
}

void CrowdSeparation::FindPairs() {
    _pairs.clear();
    _touching = 0;
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        const Body& a = _bodies[i];
        for (std::int32_t dz = -1; dz <= 1; ++dz)
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t cx = a.CellX + dx, cz = a.CellZ + dz;
                const std::uint32_t bucket = Bucket(cx, cz);
                const std::int32_t end = _bucketStart[bucket + 1];
                for (std::int32_t k = _bucketStart[bucket]; k < end; ++k) {
                    const auto j = static_cast<std::size_t>(_sorted[static_cast<std::size_t>(k)]);
                    // Each pair once; and a bucket may also hold other cells that hash alike.
                    if (j <= i) continue;
                    const Body& b = _bodies[j];
                    if (b.CellX != cx || b.CellZ != cz) continue;
                    if (a.InverseMass == 0 && b.InverseMass == 0) continue;
                    const glm::vec3 d = b.Start - a.Start;
                    const float reach = a.Radius + b.Radius;
                    const float distance2 = glm::dot(d, d);
                    const float gather = reach * (1.0f + kSlop);
                    if (distance2 >= gather * gather) continue;
                    if (distance2 < reach * reach) ++_touching;
                    _pairs.push_back(Pair{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
                }
            }
    }
}

void CrowdSeparation::Solve(int iterations) {
    BuildGrid();
    FindPairs();
    _outgrew = _bodies.size() > _reservedBodies || _pairs.size() > _reservedPairs;
    for (int pass = 0; pass < iterations; ++pass)
        for (const Pair& p : _pairs) {
            Body& a = _bodies[static_cast<std::size_t>(p.A)];
            Body& b = _bodies[static_cast<std::size_t>(p.B)];
            const glm::vec3 d = b.Position - a.Position;
            const float reach = a.Radius + b.Radius;
            const float distance2 = glm::dot(d, d);
            if (distance2 >= reach * reach) continue;
            const float weight = a.InverseMass + b.InverseMass;
            if (weight <= 0) continue;
            const float distance = std::sqrt(distance2);
            glm::vec3 normal;
            if (distance > 1e-5f) {
                normal = d / distance;
            } else {
                // Bodies on the same spot: split them along a direction fixed by their indices.
                const float angle = static_cast<float>(p.A * 7 + p.B) * 2.39996f;
                normal = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            }
            const glm::vec3 push = normal * (std::min(reach - distance, kMostPush * reach) / weight);
            a.Position -= push * a.InverseMass * a.Axes;
            b.Position += push * b.InverseMass * b.Axes;
        }
}

void CrowdSeparation::Overlap(float& mean, float& deepest) const {
    double sum = 0;
    int n = 0;
    deepest = 0;
    for (const Pair& p : _pairs) {
        const Body& a = _bodies[static_cast<std::size_t>(p.A)];
        const Body& b = _bodies[static_cast<std::size_t>(p.B)];
        const float depth = a.Radius + b.Radius - glm::length(b.Position - a.Position);
        if (depth <= 0) continue;
        sum += depth;
        ++n;
        deepest = std::max(deepest, depth);
    }
    mean = n ? static_cast<float>(sum / n) : 0.0f;
}

}  // namespace vesk::physics_detail
