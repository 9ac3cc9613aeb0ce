#pragma once
// The baseline of the converged crowd: the same bodies as a stress scene's physics world (the
// crowd, the hero, the projectiles and the drops, with their shapes, masses, layers and locked
// axes), in a Bullet world made and stepped directly, with the game's steering written out by hand.
// What the layer adds to a step (its pre- and post-step passes, contact snapshots, callbacks and
// what they do) is what the game's step costs beyond this one.
#include <memory>

#include <glm/vec3.hpp>

namespace vesk {

class PlayerScript;
class World;

class BulletPile {
public:
    /// Copies the bodies of `world` and its hero as they are now.
    BulletPile(World& world, PlayerScript& hero);
    ~BulletPile();
    BulletPile(const BulletPile&) = delete;
    BulletPile& operator=(const BulletPile&) = delete;

    /// Steers the crowd towards `hero` (and moves the hero and projectiles) like the game does,
    /// untimed.
    void Steer(const glm::vec3& hero, float dt);
    /// One step of the Bullet world, no sub-steps.
    void Step(float dt);
    /// Manifolds with contact points after the last step.
    int TouchingPairs() const;
    /// How deep the crowd's bodies sink into each other after the last step: the mean and the
    /// deepest overlap of the pairs that overlap, in metres, from the bodies' positions and radii
    /// (a crowd that overlaps visibly shows tenths of a body's radius here).
    void CrowdOverlap(float& mean, float& deepest) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// The same measure for the enemies of the game's world, where they stand now (untimed: it
/// allocates on its first use).
void CrowdOverlap(World& world, float& mean, float& deepest);

}  // namespace vesk
