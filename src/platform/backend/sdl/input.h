#pragma once
// The window backend's input: SDL2's events into the world's input state, in screen points.
//
// Implemented:
//  [x] mouse and the first finger drive the one pointer (points, origin bottom left); other
//      fingers are ignored until the first lifts
//  [x] mouse buttons 0 to 2 (left, right, middle); keys incl. the numeric keypad mapped to
//      pr::Key, key repeats ignored; the wheel adds to "Mouse ScrollWheel"
//  [x] a press and a release that arrive within one frame are spread over two frames, per
//      button and key, so no quick tap is lost (InputSpreader)
//  [x] cursor visibility follows InputState::cursorVisible()
//  [x] window events: closing the window ends the game; a new size takes the screen size again
//  [x] Push: mouse, wheel, key and resize events queued on SDL's own queue (tests, automation),
//      so that they take the same path as a person's
//  [ ] more than one pointer; game controllers

#include <cstdint>

#include "platform/core/input.h"
#include "platform/core/input_spreader.h"

union SDL_Event;

namespace pr {

class SdlWindow;

// An event as the window system delivers it, for tests and automation: positions in window
// coordinates (origin top left).
struct WindowEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Resize };
    Kind kind = Kind::MouseMove;
    int x = 0, y = 0;  // Resize: the window's new width and height, at once
    int button = 0;    // 0 left, 1 right, 2 middle
    float wheel = 0;
    Key key = Key::None;
};

class SdlInput {
  public:
    // Takes every event SDL holds into `input` and, for a resize, `window`'s screen size; then
    // what this frame may take of the spread presses and releases. False once the user closed
    // the window.
    bool Poll(SdlWindow& window, InputState& input);
    // Queues `e` for the next Poll; false before the window opens or for a key SDL has no code
    // for. A resize gives the window its new size at once, as a drag of its edge would.
    bool Push(SdlWindow& window, const WindowEvent& e);

  private:
    void Handle(const SDL_Event& e, SdlWindow& window, InputState& input, bool& quit);
    static void PointerFromWindow(const SdlWindow& window, InputState& input, float x, float y);

    bool cursorShown_ = true;
    int64_t fingerId_ = -1;
    InputSpreader spreader_;
};

}  // namespace pr
