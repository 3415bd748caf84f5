#pragma once
// The window backend's window: SDL2 video, one window and its GL context, in screen points.
//
// Implemented:
//  [x] window: portrait 540x960 by default (BackendOptions width/height), resizable, fullscreen,
//      the window's title from the app
//  [x] offscreen: with neither $DISPLAY nor $WAYLAND_DISPLAY set, SDL's EGL "offscreen" video
//      driver and the "dummy" audio driver are chosen before SDL starts (a value the user already
//      set is kept)
//  [x] context: OpenGL 3.3 core (WebGL 2 in a page), double-buffered, 24-bit depth, no vsync
//      (the backend paces frames itself)
//  [x] screen points: the portrait 540x960 reference fitted into the drawable; the game's screen
//      size, pointer and canvases are in points (1 point = 1 pixel at the default size), the
//      drawing uses the drawable's pixels
//  [x] touch events stay touch: SDL makes no mouse events of them, nor touch events of the mouse
//  [x] under the address sanitizer, leak checking pauses while it is open (the GL driver's own
//      allocations live as long as the process)
//  [ ] more than one window

#include <cstdint>

struct SDL_Window;

namespace pr {

class InputState;
class Logger;
struct BackendOptions;

class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video, opens the window and makes its context current; false (after an error
    // on `log`) when any of it fails. Close undoes what was done.
    bool Open(const BackendOptions& options, Logger& log);
    void Close();
    bool open() const { return window_ != nullptr; }
    // SDL's offscreen driver: nobody sees the window.
    bool offscreen() const { return offscreen_; }

    // The drawable's size in pixels, at least 1 x 1.
    void DrawableSize(int& width, int& height) const;
    // The window's own size, in the units its mouse events come in.
    void WindowSize(int& width, int& height) const;
    // Takes the drawable's size again (after a resize): the pixels a point is, and the screen
    // size in points into `input`.
    void UpdateScreenSize(InputState& input);
    float pixelScale() const { return pixelScale_; }  // drawable pixels per screen point
    uint32_t id() const;
    // As a user's drag of its edge would.
    void Resize(int width, int height);
    void Swap();

    // Chooses the offscreen drivers when no display is there; true when it did. Called by Open.
    static bool PrepareDrivers();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool sdlStarted_ = false;
    bool leakCheckPaused_ = false;
    float pixelScale_ = 1;
};

}  // namespace pr
