/*
 * Sets environment defaults during static initialisation.
 */
#include <cstdlib>
namespace {
const int kTestEnv = [] {
    // The final 0 keeps a value already set.
    setenv("VESK_SOURCE_DIR", "/tmp/gf-src", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return 0;
}();
}  // namespace
