// The web build's OpenGL is WebGL2 through emscripten's OpenGL ES 3.0 headers; the renderer's
// calls are all within ES 3.0, so its desktop include resolves here.
#pragma once
#include <GLES3/gl3.h>
