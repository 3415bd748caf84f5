/*
 * Turns held states written between frames into edges that last one frame. The setters record the
 * raw state, Latch compares it with the state at the previous Latch, and the Down and Up getters
 * read that result until the next call. Key names come from a table indexed by the enum's values.
 * A button or key out of range is ignored when written and reads as false.
 */
#include "platform/core/input.h"

#include <string>

namespace pr {

namespace {
// A name's position is its key's numeric value, so the order must match Key; the assertion below
// catches a wrong count, not two names swapped.
constexpr std::string_view kKeyNames[] = {
    "None",    "A",         "B",       "C",         "D",          "E",           "F",
    "G",       "H",         "I",       "J",         "K",          "L",           "M",
    "N",       "O",         "P",       "Q",         "R",          "S",           "T",
    "U",       "V",         "W",       "X",         "Y",          "Z",           "Alpha0",
    "Alpha1",  "Alpha2",    "Alpha3",  "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",  "Alpha9",    "Keypad0", "Keypad1",   "Keypad2",    "Keypad3",     "Keypad4",
    "Keypad5", "Keypad6",   "Keypad7", "Keypad8",   "Keypad9",    "Space",       "Return",
    "Escape",  "Backspace", "Tab",     "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "UpArrow", "DownArrow", "LeftArrow",  "RightArrow",  "F1",
    "F2",      "F3",        "F4",      "F5",        "F6",         "F7",          "F8",
    "F9",      "F10",       "F11",     "F12"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

void InputState::SetButton(int button, bool held) {
    if (ValidButton(button)) held_[static_cast<size_t>(button)] = held;
}

void InputState::SetKey(Key key, bool held) {
    if (key != Key::None && key < Key::Count) keyHeld_[static_cast<size_t>(key)] = held;
}

// A press and its release both written between two calls leave no edge, since held_ then equals
// wasHeld_ again. wasHeld_ is updated last because both edges need its old value.
void InputState::Latch() {
    for (size_t i = 0; i < held_.size(); ++i) {
        down_[i] = held_[i] && !wasHeld_[i];
        up_[i] = !held_[i] && wasHeld_[i];
        wasHeld_[i] = held_[i];
    }
    for (size_t i = 0; i < keyHeld_.size(); ++i) {
        keyDown_[i] = keyHeld_[i] && !keyWasHeld_[i];
        keyUp_[i] = !keyHeld_[i] && keyWasHeld_[i];
        keyWasHeld_[i] = keyHeld_[i];
    }
    // Movement added up since the last call is readable until the next one; without the reset it
    // would be counted again.
    scroll_ = pendingScroll_;
    pendingScroll_ = 0;
}

// Reads the live state: a write made after Latch shows here at once, while its edge waits for the
// next Latch.
bool InputState::GetMouseButton(int b) const {
    return ValidButton(b) && held_[size_t(b)];
}
bool InputState::GetMouseButtonDown(int b) const {
    return ValidButton(b) && down_[size_t(b)];
}
bool InputState::GetMouseButtonUp(int b) const {
    return ValidButton(b) && up_[size_t(b)];
}
bool InputState::GetKey(Key k) const {
    return k < Key::Count && keyHeld_[size_t(k)];
}
bool InputState::GetKeyDown(Key k) const {
    return k < Key::Count && keyDown_[size_t(k)];
}
bool InputState::GetKeyUp(Key k) const {
    return k < Key::Count && keyUp_[size_t(k)];
}

float InputState::GetAxis(std::string_view name) const {
    return name == "Mouse ScrollWheel" ? scroll_ : 0.0f;
}

namespace Screen {
int width() {
    return Input::State().screenWidth();
}
int height() {
    return Input::State().screenHeight();
}
}  // namespace Screen

}  // namespace pr
