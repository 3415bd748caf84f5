#include "shell/haptics.h"

#include "platform/log.h"

namespace pr::shell {

void Haptics::SetHapticsActive(bool active) {
    active_ = active;
    Log::Info(active ? "Haptics on" : "Haptics off");
}

void Haptics::Warning() {
    if (!active_) return;
    ++warnings_;
    Log::Info("Haptic pulse: warning");
}

void Haptics::ResetForTests() {
    active_ = true;
    warnings_ = 0;
}

}  // namespace pr::shell
