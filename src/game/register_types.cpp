/*
 * Enters the game's component types into one registry. RegisterGameTypes hands the same
 * TypeRegistry to one function per type or group of types, and each of those supplies its own
 * names, fields and methods, so a change to a component's fields stays in that component's file.
 */
#include "game/register_types.h"

#include "game/animation_relays.h"
#include "game/completed.h"
#include "game/completion_moment.h"
#include "game/cut_mark.h"
#include "game/down_hint_style.h"
#include "game/hide_on_cue.h"
#include "game/hud_control.h"
#include "game/level_fit.h"
#include "game/level_gestures.h"
#include "game/level_result.h"
#include "game/level_series.h"
#include "game/main_manager.h"
#include "game/mesh_painter.h"
#include "game/paint_hint.h"
#include "game/paint_strip.h"
#include "game/paint_target.h"
#include "game/progress_bar.h"
#include "game/ride_out.h"
#include "game/shadow_in_view.h"
#include "game/strip_reveal.h"
#include "game/stroke_hint.h"

namespace pr::game {

void RegisterGameTypes(TypeRegistry& registry) {
    // The bar's start-up ahead of the controller's comes from the kExecutionOrder of -10 that it
    // registers with.
    ProgressBar::Register(registry);
    MainManager::Register(registry);
    // A free function, like RegisterMeshPainter and RegisterCutMark below, not a static member of
    // one component.
    RegisterAnimationRelays(registry);
    Completed::Register(registry);
    RegisterMeshPainter(registry);
    RegisterCutMark(registry);
    DownHintStyle::Register(registry);
    PaintStrip::Register(registry);
    StrokeHint::Register(registry);
    StripReveal::Register(registry);
    RideOut::Register(registry);
    ShadowInView::Register(registry);
    PaintHint::Register(registry);
    PaintTarget::Register(registry);
    LevelSeries::Register(registry);
    LevelFit::Register(registry);
    LevelResult::Register(registry);
    CompletionMoment::Register(registry);
    HideOnCue::Register(registry);
    HudControl::Register(registry);
    LevelGestures::Register(registry);
}

}  // namespace pr::game
