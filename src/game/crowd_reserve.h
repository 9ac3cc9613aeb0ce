#pragma once
// How many enemies the loaded content can have alive at once, and the physics reserves that follow
// from it: a crowd that outgrows its world's reserved pairs and contacts allocates in every frame.
namespace vesk {

class GameManager;
class SpawnManager;

/// The longest frame the window host lets through (it clamps longer ones): the most of a wave a
/// single frame can spawn.
constexpr float kLongestFrameSeconds = 0.1f;

/// The most enemies a chapter's waves can have alive at once: the spawner stops at its threshold,
/// and the frame that reaches it may overshoot by what one frame of the busiest wave spawns (each
/// entry's share of the frame at the curve's peak, plus one carried over), or by a small wave
/// finished at once; the final boss comes on top.
int LargestCrowd(const SpawnManager& waves);
/// The largest over every chapter the run controller lists (0 without chapters).
int LargestCrowd(const GameManager& run);

/// Raises the physics worlds' default reserves so that the largest crowd of the run controller's
/// chapters fits. Returns that crowd.
int ReserveForChapters(const GameManager& run);

}  // namespace vesk
