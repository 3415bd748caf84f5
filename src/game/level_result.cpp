/*
 * Runs as three one-way stages driven by OnUpdate: note when the pull starts, reckon the stars
 * when the level state is complete, then reveal them once the next button is active. Flags hold
 * the last two stages to one run, and the reveal relies on Reckon having set earned_.
 */
#include "game/level_result.h"

#include "game/garage_record.h"
#include "game/level_gestures.h"
#include "game/level_objects.h"
#include "game/level_series.h"
#include "game/level_sounds.h"
#include "game/main_manager.h"
#include "platform/components/widgets.h"
#include "platform/services/audio/audio_system.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/while_alive.h"
#include "platform/world/world.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::game {

using PlindoUtilities::Plindo;

int LevelResult::StarsFor(int wasted, double seconds) {
    // Time matters only once something is wasted: 3 wasted in 60 s gives 2 stars, 3 in 61 s or 4
    // in 10 s gives 1, and 0 wasted gives 3 at any time.
    if (wasted <= 0) return 3;
    return wasted <= kFewWasted && seconds <= kBriskSeconds ? 2 : 1;
}

void LevelResult::OnStart() {
    for (const Ref<Image>& s : stars)
        if (Image* i = s.get()) i->gameObject().SetActive(false);
}

void LevelResult::OnUpdate() {
    const MainManager* m = mainManager.get();
    if (!m) return;
    // A negative startedAt_ means no pull seen yet, so later pull frames leave the time alone.
    if (startedAt_ < 0 && m->state().pulling) startedAt_ = world().clock().time;
    if (!reckoned_ && m->state().complete()) Reckon(*m);
    if (!reckoned_ || shown_) return;
    const GameObject* button = next.get();
    if (!button || !button->activeInHierarchy()) return;
    shown_ = true;
    // The delays are 0.3, 0.6 and 0.9 s with the default interval and three stars.
    for (size_t i = 0; i < stars.size(); ++i)
        DelayExtensions::Invoke(*this, WhileAlive(*this, &LevelResult::ShowNextStar),
                                interval * float(i + 1));
}

void LevelResult::Reckon(const MainManager&) {
    reckoned_ = true;
    const LevelGestures* g = gestures.get();
    wasted_ = g ? g->tally().wasted : 0;
    const double now = world().clock().time;
    // A level completed without a pull seen counts as 0 seconds.
    seconds_ = startedAt_ < 0 ? 0 : now - startedAt_;
    earned_ = StarsFor(wasted_, seconds_);
    if (const LevelSeries* s = series.get()) {
        const int n = s->level();
        const Colour paint = s->ColourOf(n);
        GarageRecord::Add(world().dataDirectory(),
                          {n, LevelObjects::NameOf(n), s->ColourNameOf(n), paint, earned_});
    }
}

void LevelResult::ShowNextStar() {
    // Counted up before the checks, so an unset image still uses up its place and the next star
    // keeps its own.
    const int index = starsShown_++;
    if (index >= int(stars.size())) return;
    Image* star = stars[size_t(index)].get();
    if (!star) return;
    const bool earned = index < earned_;
    star->color = earned ? lit : dim;
    star->gameObject().SetActive(true);
    Plindo::BounceFrom0(star->transform(), {1.3f, 1.3f, 1}, {1, 1, 1}, 0.14f, 0.1f);
    if (earned) Sound::Play(sounds::kStar, 1, 1.0f + 0.12f * float(index));
}

void LevelResult::Register(TypeRegistry& r) {
    r.Register<LevelResult>("LevelResult")
        .Field("mainManager", &LevelResult::mainManager)
        .Field("gestures", &LevelResult::gestures)
        .Field("series", &LevelResult::series)
        .Field("next", &LevelResult::next)
        .Field("stars", &LevelResult::stars)
        .Field("lit", &LevelResult::lit)
        .Field("dim", &LevelResult::dim)
        .Field("interval", &LevelResult::interval);
}

}  // namespace pr::game
