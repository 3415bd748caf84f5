/*
 * Each late update refreshes the level's progress first, since the rule judges the frame's input
 * against it, then tallies the gesture it returns, if any.
 */
#include "game/level_gestures.h"

#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::game {

void LevelGestures::OnLateUpdate() {
    World& w = world();
    const LevelProgress& level = watch_.Update(w);
    if (auto g = rule_.Frame(w.input(), w.clock().time, level)) {
        tally_.Add(*g);
        last_ = *g;
        judged_ = true;
    }
}

void LevelGestures::Register(TypeRegistry& r) {
    r.Register<LevelGestures>("LevelGestures", kExecutionOrder);
}

}  // namespace pr::game
