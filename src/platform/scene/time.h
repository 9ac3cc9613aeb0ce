#pragma once
// Frame time, class-wide. The engine writes it at the start of every frame; everything else reads.
#include <cstdint>

namespace vesk {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double unscaledDeltaExact = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    float pendingTimeScale = 1;
    int targetFrameRate = 30;
};

class Time {
public:
    /// Scaled frame time (0 while the time scale is 0). Inside the fixed pass it equals the fixed step.
    static float DeltaTime() { return s.deltaTime; }
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    /// The frame's step exactly as the host gave it (a recorded run replays it bit for bit).
    static double UnscaledDeltaExact() { return s.unscaledDeltaExact; }
    /// The scaled step of this frame's fixed pass.
    static float FixedDeltaTime() { return s.deltaTime; }
    /// Scaled game time since start.
    static double GameTime() { return s.time; }
    static double UnscaledTime() { return s.unscaledTime; }
    /// Real time since start: a virtual clock advanced by the frame step in headless runs.
    static double RealtimeSinceStartup() { return s.realtime; }
    static std::int64_t FrameCount() { return s.frameCount; }

    static float TimeScale() { return s.timeScale; }
    /// Takes effect from the next frame. Negative values are clamped to 0.
    static void SetTimeScale(float scale) { s.pendingTimeScale = scale < 0 ? 0 : scale; }
    static float PendingTimeScale() { return s.pendingTimeScale; }

    static int TargetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }

    /// Starts a frame: applies the pending time scale and advances the clocks (engine only).
    static void BeginFrame(double unscaledDelta, double realtimeNow);
    /// Back to the start-up state (tests and process start).
    static void Reset();

private:
    static inline TimeState s{};
};

}  // namespace vesk
