#pragma once
// The first lines of every shader, for the context the window opens: GLSL 3.30 core on a
// desktop's OpenGL 3.3, GLSL ES 3.00 with default precisions in a browser's WebGL2.

namespace Engine::Rendering::ShaderHeader {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kVersion =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
inline constexpr const char* kContextName = "WebGL2";
#else
inline constexpr const char* kVersion = "#version 330 core\n";
inline constexpr const char* kContextName = "OpenGL 3.3";
#endif

}  // namespace Engine::Rendering::ShaderHeader
