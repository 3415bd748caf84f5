#pragma once
// The OpenGL 3.3 core entry points and the small helpers the window backend's drawing code
// shares. Mesa's libGL exports every core function, so they are called directly. In the browser
// the same code draws through OpenGL ES 3.0 (WebGL 2), whose calls it keeps to.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

#include <array>
#include <optional>
#include <string>

namespace pr::gl {

// Compiles and links a program from sources without their #version line; `defines` is put
// after the version line ("#version 330 core", or "#version 300 es" and its precisions) in
// both. On failure returns 0 and sets `error` to the driver's log.
GLuint BuildProgram(const std::string& defines, const char* vertexSource,
                    const char* fragmentSource, std::string& error);

// Whether every pixel is opaque and grey (red, green and blue alike).
bool IsOpaqueGrey(int width, int height, const unsigned char* rgba);

// The picture's mean colour (0 to 1 a channel) when no channel's values lie further apart than
// `spread` (of 255) anywhere in it: a tile that close to flat reads as its mean.
std::optional<std::array<float, 4>> FlatColour(int width, int height, const unsigned char* rgba,
                                               int spread);

// A texture from tightly packed RGBA pixels, linear filtering, clamped or repeated. RGBA8, or
// with `grey` (a picture IsOpaqueGrey holds for) its red channel alone, R8: a quarter of the
// memory for the rasteriser to read, and what a shader takes as .rrr samples the same values.
GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps,
                   bool grey = false);

}  // namespace pr::gl
