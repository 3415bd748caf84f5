#pragma once
// GestureTracker: turns the pointer's frames into gestures, one from each press to its release,
// and tells whether the gesture moved the level on. Fed once a frame, after the frame has run,
// with what the level showed at the end of that frame.

#include <optional>

#include "game/level_phase.h"
#include "platform/core/math/vector.h"

namespace pr {
class InputState;
}

namespace pr::app {

struct Gesture {
    game::LevelPhase phase = game::LevelPhase::None;  // the level's phase as the press began
    bool tap = true;
    double duration = 0;  // seconds of game time from the press to the release
    float distance = 0;   // length of the pointer's path, in screen pixels
    Vector2 from, to;
    bool counted = false;
};

class GestureTracker {
  public:
    // A press whose pointer travels less than this, in all, is a tap.
    static constexpr float kTapPath = 10;

    // One frame: the input it ran with, its game time, the level at its end, and whether a
    // button took a click in it. Returns the gesture that the frame's release ended.
    std::optional<Gesture> Frame(const InputState& input, double time,
                                 const game::LevelProgress& level, bool clicked);

  private:
    // Whether the level moved on between two frames (a click is told apart by the caller).
    static bool MovedOn(const game::LevelProgress& before, const game::LevelProgress& after);

    game::LevelProgress last_;  // the level at the end of the frame before
    bool held_ = false;
    Gesture current_;
    double pressedAt_ = 0;
    Vector2 lastPointer_;
};

}  // namespace pr::app
