#include "shell/level_haptics.h"

#include <algorithm>

#include "game/level_gestures.h"
#include "platform/world/type_registry.h"
#include "shell/haptics.h"

namespace pr::shell {

int LevelHaptics::PulseFor(const game::LevelProgress& before, const game::LevelProgress& after) {
    int ms = 0;
    const auto take = [&ms](bool moment, int length) {
        if (moment) ms = std::max(ms, length);
    };
    take(after.pulls > before.pulls, kTapMs);
    take(after.strokeEnds > before.strokeEnds, kStrokeMs);
    // The first step is the pipe coming off the bike: the pop.
    take(after.steps > before.steps, before.steps == 0 ? kPopMs : kStepMs);
    take(after.cutDone && !before.cutDone, kDoneMs);
    take(after.peeling && !before.peeling, kDoneMs);
    take(after.paintDone && !before.paintDone, kDoneMs);
    return ms;
}

void LevelHaptics::OnLateUpdate() {
    const game::LevelProgress now = watch_.Update(world());
    // The first frame only learns where the level stands.
    if (seen_)
        if (const int ms = PulseFor(last_, now)) Haptics::Pulse(ms);
    last_ = now;
    seen_ = true;
}

void LevelHaptics::Register(TypeRegistry& r) {
    r.Register<LevelHaptics>("LevelHaptics", game::LevelGestures::kExecutionOrder);
}

}  // namespace pr::shell
