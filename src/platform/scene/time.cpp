/*
 * Advances the shared frame clocks by one step, and resets them while keeping the target frame
 * rate.
 */
#include "platform/scene/time.h"

namespace vesk {

void Time::BeginFrame(double unscaledDelta, double realtimeNow) {
    // Comes first so the delta below uses the new scale: a 0.5 set during the last frame turns a
    // 0.04 step into 0.02.
    s.timeScale = s.pendingTimeScale;
    s.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    s.unscaledDeltaExact = unscaledDelta;
    s.deltaTime = static_cast<float>(unscaledDelta * s.timeScale);
    s.time += static_cast<double>(s.deltaTime);
    s.unscaledTime += unscaledDelta;
    s.realtime = realtimeNow;
    ++s.frameCount;
}

void Time::Reset() {
    int fps = s.targetFrameRate;
    s = TimeState{};
    s.targetFrameRate = fps;
}

}  // namespace vesk
