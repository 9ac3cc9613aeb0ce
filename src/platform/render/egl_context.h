#pragma once
// A bare EGL context for renderer tests and tools: OpenGL ES 3 on Mesa's surfaceless platform, no
// window and no default framebuffer (draw into render targets). Made once per process and never
// terminated, so the GL driver stays loaded until exit (the leak checker then stays quiet).
#include <string>

namespace vesk {

class EglContext {
public:
    /// Makes the process's context current (creating it on first use); false with the reason.
    static bool MakeCurrent(std::string* error = nullptr);
};

}  // namespace vesk
