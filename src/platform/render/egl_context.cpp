/*
 * Makes one OpenGL ES 3.0 context without any surface and binds it on request. A single static
 * record holds the display, the context and the outcome of the first attempt, which later calls
 * reuse.
 */
#include "platform/render/egl_context.h"

#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>

namespace vesk {
namespace {
struct State {
    bool tried = false;
    bool ok = false;
    std::string error;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool EglContext::MakeCurrent(std::string* error) {
    State& s = S();
    if (!s.tried) {
        // Set before the attempt, so a failure is kept too: later calls return the stored reason
        // and do not try again.
        s.tried = true;
        // The EXT entry point: the core one aborts through epoxy while no display exists yet.
        s.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (s.display == EGL_NO_DISPLAY || !eglInitialize(s.display, &major, &minor)) {
            s.error = "EGL: no surfaceless display (" + std::to_string(eglGetError()) + ")";
        } else if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            s.error = "EGL: OpenGL ES is not available";
        } else {
            const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
            s.context = eglCreateContext(s.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
            if (s.context == EGL_NO_CONTEXT)
                s.error = "EGL: cannot create an OpenGL ES 3.0 context";
            else
                s.ok = true;
        }
    }
    // Binding is repeated on each call, so a caller that switched to another context gets this one
    // back. A failure here is not stored.
    if (s.ok && !eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context)) {
        if (error) *error = "EGL: cannot make the context current";
        return false;
    }
    if (!s.ok && error) *error = s.error;
    return s.ok;
}

}  // namespace vesk
#endif
