#pragma once

// The OpenGL API the renderer uses: 3.3 core on the desktop, ES 3.0 on the web. Only the
// calls both have are used.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
