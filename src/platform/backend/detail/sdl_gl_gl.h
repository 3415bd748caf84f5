#pragma once
// The OpenGL 3.3 core entry points and the small helpers the window backend's drawing code
// shares. Mesa's libGL exports every core function, so they are called directly.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

namespace pr::gl {

// Compiles and links a program from sources without their #version line; `defines` is put
// after "#version 330 core" in both. On failure returns 0 and sets `error` to the driver's log.
GLuint BuildProgram(const std::string& defines, const char* vertexSource,
                    const char* fragmentSource, std::string& error);

// An RGBA8 texture from tightly packed pixels, linear filtering, clamped or repeated.
GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps);

}  // namespace pr::gl
