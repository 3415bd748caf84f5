/*
 * Turns shader source and pixel arrays into GL objects. BuildProgram passes both stages through
 * Compile under one shared head of version line and defines, links them, and on failure returns 0
 * with the driver's log in the caller's string. IsOpaqueGrey and FlatColour only read pixels:
 * their answers let a caller pick a one-channel texture from MakeTexture, or need no texture at
 * all. Ids returned belong to the caller, and the GL calls need a current context.
 */
#include "platform/backend/gl/gl_api.h"

#include <algorithm>
#include <vector>

namespace pr::gl {

namespace {
#if defined(__EMSCRIPTEN__)
// OpenGL ES gives fragment shaders no default precision for float or sampler2DShadow, so it is
// declared here once for both stages.
constexpr const char* kVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

GLuint Compile(GLenum kind, const std::string& head, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    // The two strings are joined by the GL in this order, because #version has to come before any
    // other code.
    const char* parts[] = {head.c_str(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error =
            std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint BuildProgram(const std::string& defines, const char* vertexSource,
                    const char* fragmentSource, std::string& error) {
    const std::string head = kVersion + defines + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion: it goes when the program does, so these
    // calls serve a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool IsOpaqueGrey(int width, int height, const unsigned char* rgba) {
    // A negative side counts as 0, and the product is taken in size_t so that large sides do not
    // overflow an int. An empty picture passes as grey.
    const size_t n = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = rgba + i * 4;
        if (p[0] != p[1] || p[0] != p[2] || p[3] != 255) return false;
    }
    return true;
}

std::optional<std::array<float, 4>> FlatColour(int width, int height, const unsigned char* rgba,
                                               int spread) {
    const size_t n = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (n == 0) return std::nullopt;
    // The bounds start inside out, so the first pixel sets both.
    std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
    std::array<double, 4> sum{};
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 4; ++c) {
            const int v = rgba[i * 4 + c];
            lo[c] = std::min(lo[c], v);
            hi[c] = std::max(hi[c], v);
            sum[c] += v;
        }
    std::array<float, 4> mean{};
    for (size_t c = 0; c < 4; ++c) {
        // The spread is inclusive and alpha is held to it too. With a spread of 16, values from
        // 100 to 116 pass and 100 to 117 do not.
        if (hi[c] - lo[c] > spread) return std::nullopt;
        mean[c] = float(sum[c] / double(n) / 255.0);
    }
    return mean;
}

GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps,
                   bool grey) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are otherwise taken to start on 4-byte boundaries: a one-channel picture 3 pixels wide
    // would be read with a byte skipped after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (grey) {
        std::vector<unsigned char> red(size_t(width) * size_t(height));
        for (size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     red.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // The GL's default filter expects mipmaps; without this a texture that has none would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

}  // namespace pr::gl
