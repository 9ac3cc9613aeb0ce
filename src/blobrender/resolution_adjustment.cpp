/*
 * Keeps a queue of recent frame times with their running sum and tests their mean against the
 * slowest allowed frame time; lowering the scale is a separate call.
 */
#include "blobrender/resolution_adjustment.h"

#include <algorithm>

namespace vesk {

void ResolutionAdjustment::Init(float resolutionScale, float drawDistanceScale) {
    CurrentDrawDistanceScale = drawDistanceScale;
    _currentScale = resolutionScale;
}

void ResolutionAdjustment::Update(float dt, bool& needsResolutionScale) {
    needsResolutionScale = false;
    if (_warmupCounter + dt < WarmupDuration) {
        _warmupCounter += dt;
        return;
    }
    _dtQueue.Add(dt);
    _sum += dt;
    if (!(_sum > FpsSampleDuration && FpsSampleDuration > 0)) return;
    const float oldest = _dtQueue.PopFront();
    _sum = std::max(0.0f, _sum - oldest);
    // Compares times, not rates: a threshold of 40 gives a limit of 0.025 s, so a window averaging
    // 0.033 s sets the flag.
    if (_sum / static_cast<float>(_dtQueue.Count()) > 1.0f / AverageFpsThreshold) needsResolutionScale = true;
}

float ResolutionAdjustment::ReduceScale() {
    _currentScale = std::max(MinScale, _currentScale * ScaleRate);
    return _currentScale;
}

void ResolutionAdjustment::ResetFpsCounters() {
    _dtQueue.Clear();
    _sum = 0;
}

}  // namespace vesk
