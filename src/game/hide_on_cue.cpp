/*
 * Checks in each late update whether the cue is active in the hierarchy, so a target switched on
 * again afterwards is hidden again.
 */
#include "game/hide_on_cue.h"

#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void HideOnCue::OnLateUpdate() {
    const GameObject* c = cue.get();
    GameObject* t = target.get();
    if (c && t && c->activeInHierarchy() && t->activeSelf()) t->SetActive(false);
}

void HideOnCue::Register(TypeRegistry& r) {
    r.Register<HideOnCue>("HideOnCue")
        .Field("target", &HideOnCue::target)
        .Field("cue", &HideOnCue::cue);
}

}  // namespace pr::game
