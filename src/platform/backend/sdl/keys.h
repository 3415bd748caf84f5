/*
 * Translates between SDL key codes and the engine's keys in both directions, without any state.
 * The forward direction shifts whole runs of codes by their distance from the run's first key and
 * looks the rest up one by one. The reverse has no mapping of its own: it tries candidate codes
 * through the forward one until a result matches, so the two cannot disagree.
 */
#pragma once
// SDL key codes to the engine's keys (letters, top-row digits, numeric keypad, arrows, the
// usual modifiers and function keys). Everything else reads as Key::None.

#include <SDL2/SDL_keycode.h>

#include "platform/core/input.h"

namespace pr {

inline Key KeyFromSdl(SDL_Keycode k) {
    // Needs the enumerators of Key to follow one another in SDL's order within each run: SDLK_c is
    // 2 past SDLK_a, so it gives Key::A + 2.
    auto offset = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (k >= SDLK_a && k <= SDLK_z) return offset(Key::A, int(k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return offset(Key::Alpha0, int(k - SDLK_0));
    // The keypad run starts at 1 because SDL places the keypad's 0 after its 9; the switch takes
    // the 0.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return offset(Key::Keypad1, int(k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return offset(Key::F1, int(k - SDLK_F1));
    switch (k) {
        case SDLK_KP_0:
            return Key::Keypad0;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        // Two codes share this key, so the reverse lookup can give back just one of them,
        // SDLK_RETURN.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// The SDL key code that reads as `key`; SDLK_UNKNOWN for none.
inline SDL_Keycode SdlFromKey(Key key) {
    // The codes outside the four runs. A key added to the switch above needs its code here too, or
    // SdlFromKey answers SDLK_UNKNOWN and SdlInput::Push refuses it.
    static const SDL_Keycode kCodes[] = {SDLK_KP_0,      SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE,
                                         SDLK_BACKSPACE, SDLK_TAB,   SDLK_LSHIFT, SDLK_RSHIFT,
                                         SDLK_LCTRL,     SDLK_RCTRL, SDLK_LALT,   SDLK_RALT,
                                         SDLK_UP,        SDLK_DOWN,  SDLK_LEFT,   SDLK_RIGHT};
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
        if (KeyFromSdl(k) == key) return k;
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
        if (KeyFromSdl(k) == key) return k;
    for (SDL_Keycode k = SDLK_KP_1; k <= SDLK_KP_9; ++k)
        if (KeyFromSdl(k) == key) return k;
    for (SDL_Keycode k = SDLK_F1; k <= SDLK_F12; ++k)
        if (KeyFromSdl(k) == key) return k;
    for (SDL_Keycode k : kCodes)
        if (KeyFromSdl(k) == key) return k;
    return SDLK_UNKNOWN;
}

}  // namespace pr
