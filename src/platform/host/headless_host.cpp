/*
 * Steps the engine by a constant amount without pacing, until the engine, the callback or the
 * frame limit ends the loop.
 */
#include "platform/host/headless_host.h"

#include "platform/scene/engine.h"

namespace vesk {

ExitCode HeadlessHost::Run(Engine& engine, const HeadlessOptions& options) {
    engine.SetRealtimeClock(nullptr);
    for (std::int64_t frame = 0; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
        if (!engine.Frame(options.step)) break;
        if (options.afterFrame && !options.afterFrame()) break;
    }
    return engine.GetExitCode();
}

}  // namespace vesk
