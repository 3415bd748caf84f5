/*
 * Carries mouse, touch, wheel, key and window events from SDL's queue into the game's input state.
 * Poll drains the queue through Handle, which writes pointer positions and scrolling straight into
 * InputState but gives presses and releases to the spreader, whose share for the frame goes in
 * once the queue is empty. Push works the other way round: it builds an SDL event and queues it,
 * so it takes effect when a later Poll handles it. Positions depend on the window's current pixel
 * scale, which a resize event renews.
 */
#include "platform/backend/sdl/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/keys.h"
#include "platform/backend/sdl/window.h"

namespace pr {

// Goes from window units to drawable pixels to points, and flips y. With a 540x960 window, a
// 1080x1920 drawable and scale 2, a mouse at (270, 240) becomes (540 / 2, (1920 - 480) / 2) =
// (270, 720).
void SdlInput::PointerFromWindow(const SdlWindow& window, InputState& input, float x, float y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window.WindowSize(ww, wh);
    window.DrawableSize(dw, dh);
    const float sx = float(dw) / float(std::max(1, ww)), sy = float(dh) / float(std::max(1, wh));
    const float p = window.pixelScale();
    input.SetPointer({x * sx / p, (float(dh) - y * sy) / p});
}

void SdlInput::Handle(const SDL_Event& e, SdlWindow& window, InputState& input, bool& quit) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            // The new scale counts at once, for pointer events later in the same queue too.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.UpdateScreenSize(input);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerFromWindow(window, input, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the middle button before the right one, so the buttons are mapped by
            // name; extra buttons give -1 and are dropped before they move the pointer.
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (b < 0) break;
            PointerFromWindow(window, input, float(e.button.x), float(e.button.y));
            const bool held = e.type == SDL_MOUSEBUTTONDOWN;
            spreader_.Button(b, held);
            break;
        }
        case SDL_MOUSEWHEEL:
            input.AddScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = int64_t(e.tfinger.fingerId);
            // While no finger is tracked fingerId_ is -1, so a finger that was ignored stays
            // ignored after the first lifts, until it touches down again.
            if (int64_t(e.tfinger.fingerId) != fingerId_) break;
            int dw = 1, dh = 1;
            window.DrawableSize(dw, dh);
            const float p = window.pixelScale();
            // Finger positions are fractions of the window, so they scale by the drawable alone:
            // (0.5, 0.25) on 1080x1920 at scale 2 is (270, 720).
            input.SetPointer({e.tfinger.x * float(dw) / p, (1.0f - e.tfinger.y) * float(dh) / p});
            if (e.type != SDL_FINGERMOTION) {
                const bool held = e.type == SDL_FINGERDOWN;
                if (!held) fingerId_ = -1;
                spreader_.Button(0, held);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            spreader_.KeyChange(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

bool SdlInput::Poll(SdlWindow& window, InputState& input) {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, window, input, quit);
    // Runs even when no event came, so that what an earlier frame held back gets its turn.
    spreader_.Apply(input);
    const bool wantCursor = input.cursorVisible();
    if (wantCursor != cursorShown_) {
        SDL_ShowCursor(wantCursor ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = wantCursor;
    }
    // A quit does not cut the loop short: the events queued behind it have been handled as well.
    return !quit;
}

bool SdlInput::Push(SdlWindow& window, const WindowEvent& w) {
    if (!window.open()) return false;
    using Kind = WindowEvent::Kind;
    SDL_Event e;
    // The zeros matter to Handle: `which` is then not the touch mouse's id and `repeat` is 0, so
    // neither check drops the event.
    std::memset(&e, 0, sizeof e);
    const Uint32 id = window.id();
    // Indexed by WindowEvent's button number, the inverse of the mapping in Handle.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    switch (w.kind) {
        case Kind::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id;
            e.motion.x = w.x;
            e.motion.y = w.y;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (w.button < 0 || w.button > 2) return false;
            e.type = w.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = id;
            e.button.button = buttons[w.button];
            e.button.state = w.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = w.x;
            e.button.y = w.y;
            break;
        case Kind::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = id;
            // The whole steps lose the fraction (0.5 gives 0); Handle reads preciseY, which keeps
            // it.
            e.wheel.y = int(w.wheel);
            e.wheel.preciseY = w.wheel;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const SDL_Keycode code = SdlFromKey(w.key);
            if (code == SDLK_UNKNOWN) return false;
            e.type = w.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = id;
            e.key.state = w.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            break;
        }
        case Kind::Resize:
            // As a user's drag of the window's edge: the window takes the size now, and the
            // event that tells of it comes with the next Poll.
            if (w.x < 1 || w.y < 1) return false;
            window.Resize(w.x, w.y);
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = id;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            // Handle does not read these sizes; it measures the drawable again.
            e.window.data1 = w.x;
            e.window.data2 = w.y;
            break;
    }
    // SDL answers 1 when the event was queued, 0 when an event filter dropped it and a negative
    // number on failure.
    return SDL_PushEvent(&e) == 1;
}

}  // namespace pr
