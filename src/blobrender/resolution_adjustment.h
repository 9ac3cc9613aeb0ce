#pragma once
// Watches the frame rate over a sliding window after a warm-up and reports when its average is
// below the threshold; the renderer then shortens the draw distance, drops shadows or lowers the
// off-screen resolution.
#include "core/pooled_list.h"

namespace vesk {

class ResolutionAdjustment {
public:
    static constexpr float DrawDistanceScaleRate = 0.8f;
    static constexpr float ScaleRate = 0.8f;

    float AverageFpsThreshold = 40;
    float InitialDrawDistance = 500;
    float MinDrawDistance = 150;
    float FpsSampleDuration = 3;
    bool DisableShadowsIfNeeded = true;
    float MinScale = 0.25f;
    /// The off-screen targets' size relative to the screen at start (a saved smaller scale wins):
    /// below 1, every blob pass shades fewer pixels and the composite scales the image up.
    float InitialScale = 1;
    bool ReduceScaleBasedOnFps = true;
    float CurrentDrawDistanceScale = 1;
    float WarmupDuration = 1;

    float CurrentScale() const { return _currentScale; }
    void Init(float resolutionScale, float drawDistanceScale);
    /// Feeds one frame time; needsResolutionScale is set on a frame whose window average is too slow.
    void Update(float dt, bool& needsResolutionScale);
    /// Scale := max(MinScale, scale × 0.8); returns it.
    float ReduceScale();
    /// Empties the window (the warm-up is not repeated).
    void ResetFpsCounters();
    int QueuedCount() const { return _dtQueue.Count(); }

private:
    float _currentScale = 0;
    SimplePooledList<float> _dtQueue;
    float _sum = 0;
    float _warmupCounter = 0;
};

}  // namespace vesk
