#include "shell/haptics.h"

#include "platform/core/log.h"
#include "platform/world/world.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::shell {

namespace {
struct HapticsState {
    bool active = true;
    int warnings = 0;
};

HapticsState* State() {
    World* w = World::Current();
    return w ? &w->PerWorld<HapticsState>() : nullptr;
}
}  // namespace

void Haptics::SetHapticsActive(bool active) {
    HapticsState* s = State();
    if (!s) return;
    s->active = active;
    Log::Info(active ? "Haptics on" : "Haptics off");
}

bool Haptics::hapticsActive() {
    const HapticsState* s = State();
    return s ? s->active : HapticsState{}.active;
}

void Haptics::Warning() {
    HapticsState* s = State();
    if (!s || !s->active) return;
    ++s->warnings;
    Log::Info("Haptic pulse: warning");
#if defined(__EMSCRIPTEN__)
    // A phone's browser has a motor to drive; a desktop one lacks the call or ignores it.
    EM_ASM({
        if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate(40);
    });
#endif
}

int Haptics::warningCount() {
    const HapticsState* s = State();
    return s ? s->warnings : 0;
}

}  // namespace pr::shell
