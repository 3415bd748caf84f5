/*
 * Follows the level's state and goes one way from waiting to played to hidden, with a flag for
 * each step taken. OnUpdate starts the moment once, and OnLateUpdate does nothing until that has
 * happened.
 */
#include "game/completion_moment.h"

#include "game/main_manager.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "tween/plindo.h"

namespace pr::game {

using PlindoUtilities::Plindo;

void CompletionMoment::OnUpdate() {
    if (played_) return;
    const MainManager* m = mainManager.get();
    if (!m) return;
    const MainManager::State s = m->state();
    // The paint lets the pointer go once its drag is full: that is the level done.
    const bool painted = painting_ && !s.painting && s.currentStep == MainManager::kSteps - 1;
    // Stored after the comparison above, which needs the previous frame's value to notice that
    // painting has just stopped.
    painting_ = s.painting;
    if (painted || s.complete()) Play();
}

void CompletionMoment::Play() {
    played_ = true;
    if (GameObject* fx = confetti.get()) fx->SetActive(true);
    if (GameObject* b = banner.get()) {
        b->SetActive(true);
        Plindo::BounceFrom0(b->transform(), {1.25f, 1.25f, 1}, {1, 1, 1}, 0.18f, 0.12f);
    }
}

void CompletionMoment::OnLateUpdate() {
    if (!played_ || hidden_) return;
    const MainManager* m = mainManager.get();
    // A missing manager does not return here, so the banner is hidden then too instead of staying
    // up for good.
    if (m && !m->state().toggleButtonCompleted) return;
    hidden_ = true;
    if (GameObject* b = banner.get()) b->SetActive(false);
}

void CompletionMoment::Register(TypeRegistry& r) {
    r.Register<CompletionMoment>("CompletionMoment")
        .Field("mainManager", &CompletionMoment::mainManager)
        .Field("banner", &CompletionMoment::banner)
        .Field("confetti", &CompletionMoment::confetti);
}

}  // namespace pr::game
