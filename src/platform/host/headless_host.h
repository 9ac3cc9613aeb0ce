#pragma once
// The headless host: fixed 1/30 s frames as fast as the machine runs them, no window.
// Real time is the engine's virtual clock, so runs repeat exactly.
#include <cstdint>
#include <functional>

#include "platform/base/exit_codes.h"

namespace vesk {

class Engine;

struct HeadlessOptions {
    double step = 1.0 / 30.0;
    /// Stop after this many frames (0: until the engine stops).
    std::int64_t maxFrames = 0;
    /// Called after every frame; return false to stop.
    std::function<bool()> afterFrame;
};

class HeadlessHost {
public:
    /// Runs frames until the engine stops, the frame limit is reached or afterFrame says stop.
    static ExitCode Run(Engine& engine, const HeadlessOptions& options);
};

}  // namespace vesk
