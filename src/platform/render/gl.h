#pragma once
// The one place that includes OpenGL: libepoxy natively, the ES 3.0 headers in the browser build.
// Every GL source file includes this header and nothing else of GL.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
