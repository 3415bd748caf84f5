#include "shell/haptics.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/core/log.h"
#include "platform/world/world.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A phone's browser has a motor to drive; a desktop one lacks the call or ignores it.
EM_JS(void, pr_page_vibrate, (int ms), {
    if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate(ms);
});
#endif

namespace pr::shell {

namespace {
struct HapticsState {
    bool active = true;
    int warnings = 0;
    int pulses = 0;
    int nextListener = 1;
    // A deque: a listener added while a pulse goes round does not move the one being called.
    // One removed then is only marked (id 0) and leaves once the pulse is over.
    std::deque<std::pair<int, Haptics::Listener>> listeners;
    int playing = 0;  // pulses going round the listeners (one may play another)
};

HapticsState* State() {
    World* w = World::Current();
    return w ? &w->PerWorld<HapticsState>() : nullptr;
}

void Play(HapticsState& s, int ms) {
    ++s.pulses;
    // Those there when the pulse starts hear it; nothing is copied per pulse.
    ++s.playing;
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count; ++i)
        if (s.listeners[i].first != 0) s.listeners[i].second(ms);
    if (--s.playing == 0) std::erase_if(s.listeners, [](const auto& l) { return l.first == 0; });
#if defined(__EMSCRIPTEN__)
    pr_page_vibrate(ms);
#endif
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
    Play(*s, kWarningMs);
}

int Haptics::warningCount() {
    const HapticsState* s = State();
    return s ? s->warnings : 0;
}

void Haptics::Pulse(int ms) {
    HapticsState* s = State();
    if (!s || !s->active) return;
    Play(*s, std::clamp(ms, 1, 100));
}

int Haptics::pulseCount() {
    const HapticsState* s = State();
    return s ? s->pulses : 0;
}

int Haptics::AddListener(World& world, Listener listener) {
    HapticsState& s = world.PerWorld<HapticsState>();
    const int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Haptics::RemoveListener(World& world, int id) {
    HapticsState& s = world.PerWorld<HapticsState>();
    if (id == 0) return;
    if (s.playing > 0) {
        for (auto& l : s.listeners)
            if (l.first == id) l.first = 0;
        return;
    }
    std::erase_if(s.listeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace pr::shell
