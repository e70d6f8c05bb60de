// The one place that includes OpenGL: the desktop loads it through libepoxy, the browser build
// has WebGL 2 under the OpenGL ES 3.0 names.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
