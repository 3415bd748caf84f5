#include "platform/backend/sdl/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PR_ADDRESS_SANITIZER 1
#endif
#endif
#if PR_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/backend.h"
#include "platform/core/input.h"
#include "platform/core/log.h"

namespace pr {

namespace {

bool Empty(const char* v) {
    return !v || !*v;
}

#if PR_ADDRESS_SANITIZER
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
void __lsan_disable() {}
void __lsan_enable() {}
#endif

}  // namespace

bool SdlWindow::PrepareDrivers() {
#if defined(__EMSCRIPTEN__)
    return false;  // the page's canvas is the display
#endif
    if (!Empty(std::getenv("DISPLAY")) || !Empty(std::getenv("WAYLAND_DISPLAY"))) return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

bool SdlWindow::Open(const BackendOptions& options, Logger& log) {
    PrepareDrivers();
    // The GL driver keeps allocations for the life of the process (and its shader code has no
    // symbols to suppress by): under the address sanitizer, leak checking pauses while the
    // window backend runs.
    if (kSanitized && !leakCheckPaused_) {
        __lsan_disable();
        leakCheckPaused_ = true;
    }
    // Touch is handled as touch; the synthetic mouse events SDL would add would double taps.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.Write(LogLevel::Error, std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
#if defined(__EMSCRIPTEN__)
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With smooth edges the 3D pass always goes into a multisampled target of its own, and
    // nothing drawn into the window reads a depth; without, scale 1 draws it straight in.
    const bool depth = offscreen_ || !options.smoothEdges;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depth ? 8 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        log.Write(LogLevel::Error, std::string("no window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log.Write(LogLevel::Error, std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // pacing is ours, at the game's target frame rate
    return true;
}

void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    if (kSanitized && leakCheckPaused_) __lsan_enable();
    leakCheckPaused_ = false;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    width = height = 1;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
    width = std::max(1, width);
    height = std::max(1, height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = height = 1;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::UpdateScreenSize(InputState& input) {
    int w = 1, h = 1;
    DrawableSize(w, h);
    // Points: the 540x960 portrait reference fitted into the drawable. The game, its input and
    // its canvases work in points; the renderer draws them at the drawable's pixels.
    pixelScale_ = std::min(float(w) / 540.0f, float(h) / 960.0f);
    if (!(pixelScale_ > 0)) pixelScale_ = 1;
    input.SetScreenSize(std::max(1, int(std::lround(float(w) / pixelScale_))),
                        std::max(1, int(std::lround(float(h) / pixelScale_))));
}

uint32_t SdlWindow::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

void SdlWindow::Resize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace pr
