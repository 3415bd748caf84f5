#include "game/completion_moment.h"

#include "game/main_manager.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/while_alive.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::game {

using PlindoUtilities::Plindo;

void CompletionMoment::OnUpdate() {
    if (played_) return;
    const MainManager* m = mainManager.get();
    if (!m || !m->state().complete()) return;
    played_ = true;
    if (GameObject* fx = confetti.get()) fx->SetActive(true);
    if (GameObject* b = banner.get()) {
        b->SetActive(true);
        Plindo::BounceFrom0(b->transform(), {1.25f, 1.25f, 1}, {1, 1, 1}, 0.18f, 0.12f);
        DelayExtensions::Invoke(*this, WhileAlive(*this, &CompletionMoment::HideBanner),
                                bannerTime);
    }
}

void CompletionMoment::HideBanner() {
    if (GameObject* b = banner.get()) b->SetActive(false);
}

void CompletionMoment::Register(TypeRegistry& r) {
    r.Register<CompletionMoment>("CompletionMoment")
        .Field("mainManager", &CompletionMoment::mainManager)
        .Field("banner", &CompletionMoment::banner)
        .Field("confetti", &CompletionMoment::confetti)
        .Field("bannerTime", &CompletionMoment::bannerTime);
}

}  // namespace pr::game
