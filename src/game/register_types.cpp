/*
 * Gathers the registration of the level's component types, including the mesh painter, the cut
 * mark and the second controller, into one call on a given registry.
 */
#include "game/register_types.h"

#include "game/animation_relays.h"
#include "game/completed.h"
#include "game/cut_mark.h"
#include "game/main_manager.h"
#include "game/mesh_painter.h"
#include "game/paint_strip.h"
#include "game/progress_bar.h"

namespace pr::game {

void RegisterGameTypes(TypeRegistry& registry) {
    ProgressBar::Register(registry);
    MainManager::Register(registry);
    RegisterAnimationRelays(registry);
    Completed::Register(registry);
    RegisterMeshPainter(registry);
    RegisterCutMark(registry);
    PaintStrip::Register(registry);
}

}  // namespace pr::game
