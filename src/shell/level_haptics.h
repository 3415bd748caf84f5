#pragma once
// LevelHaptics: a short pulse of the phone for each moment a gesture moved the level on: each
// tap the pull takes, the pop of the tenth, each stroke end, the cut done, the peel begun, the
// paint done, each step marker. Moments of one frame make one pulse, the strongest of them (a
// motor plays one pattern at a time). It reads the level after every frame, as the trace does,
// and plays through the haptics package, so nothing plays while vibration is off.

#include "game/level_phase.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}

namespace pr::shell {

class LevelHaptics : public Component {
  public:
    // Pulse lengths in milliseconds, light to strong.
    static constexpr int kTapMs = 12;
    static constexpr int kStrokeMs = 20;
    static constexpr int kStepMs = 25;
    static constexpr int kDoneMs = 30;  // the cut, the peel's start, the paint
    static constexpr int kPopMs = 45;

    // The pulse that the change from `before` to `after` asks for; 0 for none.
    static int PulseFor(const game::LevelProgress& before, const game::LevelProgress& after);

    static void Register(TypeRegistry& registry);

  protected:
    void OnLateUpdate() override;

  private:
    game::LevelWatch watch_;
    game::LevelProgress last_;
    bool seen_ = false;  // last_ holds a frame of this level
};

}  // namespace pr::shell
