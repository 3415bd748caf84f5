#pragma once
// The input model: one pointer (mouse or finger, origin at the bottom left of the screen, in
// pixels), mouse buttons 0 to 2, named axes ("Mouse ScrollWheel"), keys, cursor visibility and
// the screen size. A backend writes the held state before each frame; the frame's time phase
// latches it, which gives the pressed and released edges of that frame.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math/vector.h"

namespace pr {

enum class Key : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "C", "Keypad0", "Alpha1", "Space", "UpArrow", ...; Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class InputState {
  public:
    // Written by the backend (or a play script) before the frame.
    void SetPointer(Vector2 screenPosition) { pointer_ = screenPosition; }
    void SetButton(int button, bool held);
    void SetKey(Key key, bool held);
    void AddScroll(float delta) { pendingScroll_ += delta; }
    // The wheel movement that the next frame will read; a recorder holds some back for later.
    float pendingScroll() const { return pendingScroll_; }
    void SetPendingScroll(float delta) { pendingScroll_ = delta; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // Called once per frame by the time phase.
    void Latch();

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // "Mouse ScrollWheel" is the only axis; others read 0.
    float GetAxis(std::string_view name) const;
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  private:
    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(Key::Count);
    Vector2 pointer_{};
    std::array<bool, kButtons> held_{}, wasHeld_{}, down_{}, up_{};
    std::array<bool, kKeys> keyHeld_{}, keyWasHeld_{}, keyDown_{}, keyUp_{};
    float pendingScroll_ = 0, scroll_ = 0;
    int width_ = 540, height_ = 960;
    bool cursorVisible_ = true;
};

// Reads the running world's input (defined in engine/facades.cpp, like every free function that
// reads the current world).
namespace Input {
const InputState& State();
inline bool GetMouseButton(int b) {
    return State().GetMouseButton(b);
}
inline bool GetMouseButtonDown(int b) {
    return State().GetMouseButtonDown(b);
}
inline bool GetMouseButtonUp(int b) {
    return State().GetMouseButtonUp(b);
}
inline Vector3 mousePosition() {
    return State().mousePosition();
}
inline bool GetKey(Key k) {
    return State().GetKey(k);
}
inline bool GetKeyDown(Key k) {
    return State().GetKeyDown(k);
}
inline bool GetKeyUp(Key k) {
    return State().GetKeyUp(k);
}
inline float GetAxis(std::string_view name) {
    return State().GetAxis(name);
}
void SetCursorVisible(bool visible);
}  // namespace Input

namespace Screen {
int width();
int height();
}  // namespace Screen

}  // namespace pr
