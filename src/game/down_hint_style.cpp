/*
 * Reads the level's state from the main manager every frame and works out whether the peel is
 * armed. The animator's bool is written just when that answer changes.
 */
#include "game/down_hint_style.h"

#include "game/main_manager.h"
#include "platform/components/animator.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void DownHintStyle::OnUpdate() {
    const MainManager* m = mainManager.get();
    Animator* a = animator.get();
    if (!m || !a) return;
    const MainManager::State s = m->state();
    const bool flick = s.stripping && !s.currentlyStripping;
    // set_ makes the first pass write even when flick is false, which equals flick_'s starting
    // value.
    if (set_ && flick == flick_) return;
    flick_ = flick;
    set_ = true;
    a->SetBool(parameter, flick);
}

void DownHintStyle::Register(TypeRegistry& r) {
    r.Register<DownHintStyle>("DownHintStyle")
        .Field("mainManager", &DownHintStyle::mainManager)
        .Field("animator", &DownHintStyle::animator)
        .Field("parameter", &DownHintStyle::parameter);
}

}  // namespace pr::game
