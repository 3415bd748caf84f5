#pragma once
// LevelGestures: judges every gesture of the level it shares a scene with by the gesture rule,
// and sums the verdicts, so that the level's result reads the same counts as the trace and the
// report. It runs after every other hook of the frame, so that it sees what the frame did.

#include "game/gesture_rule.h"
#include "game/level_phase.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}

namespace pr::game {

class LevelGestures : public Component {
  public:
    // After the level's own late hooks (the trace's hook is later still).
    static constexpr int kExecutionOrder = 1 << 23;

    // The verdicts since this component started (a scene load starts a new one).
    const GestureTally& tally() const { return tally_; }
    // The last gesture judged, if any.
    const Gesture* last() const { return judged_ ? &last_ : nullptr; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnLateUpdate() override;

  private:
    LevelWatch watch_;
    GestureRule rule_;
    GestureTally tally_;
    Gesture last_;
    bool judged_ = false;
};

}  // namespace pr::game
