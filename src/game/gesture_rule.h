#pragma once
// The gesture rule: what one press of the pointer, from press to release, did for the level.
// The trace, the playtest report and the level's result all judge gestures by this one rule:
//
// - a gesture is a `Tap` when the pointer's whole path was shorter than kTapPath, else a `Drag`;
//   a tap that only a HUD control (sound, vibration) took is `Hud`: neither counted nor wasted;
// - it is counted when, from its press frame to its release frame, the level moved on: the pull
//   took a tap, a level button took its click (a refused click is no progress), a stroke end was
//   reached, the cut or the paint was done, the peel began, a step was validated, or the
//   progress bar rose;
// - the paint keeps no progress between presses (each press measures from its own start), so a
//   paint drag that raised the bar without filling it is wasted: the next press throws it away;
// - `moved` is how much of the progress bar the gesture raised, 0 to 1: the most the bar rose
//   above its lowest value since the press (a paint press first drops the bar to 0); the drag
//   that ends the cut moved it to full, though the cut's bar goes just before it shows 1.
//
// GestureRule is fed once a frame, after the frame has run, with what the level showed at the
// end of that frame; GestureTally sums the verdicts of a level.

#include <cstdint>
#include <optional>

#include "game/level_phase.h"
#include "platform/core/math/vector.h"

namespace pr {
class InputState;
}

namespace pr::game {

enum class GestureType : uint8_t { Tap, Drag, Hud };

// "tap", "drag", "hud": as the trace writes them.
const char* GestureTypeName(GestureType type);

struct Gesture {
    LevelPhase phase = LevelPhase::None;  // the level's phase as the press began
    GestureType type = GestureType::Tap;
    double duration = 0;  // seconds of game time from the press to the release
    float distance = 0;   // length of the pointer's path, in screen pixels
    Vector2 from, to;
    bool counted = false;
    float moved = 0;  // how much of the progress bar it raised, 0 to 1

    // A try that did nothing for the level (a HUD tap is no try).
    bool wasted() const { return type != GestureType::Hud && !counted; }
};

class GestureRule {
  public:
    // A press whose pointer travels less than this, in all, is a tap.
    static constexpr float kTapPath = 10;

    // One frame: the input it ran with, its game time and the level at its end. `otherClick`:
    // a button that is neither the level's nor the HUD's took a click in it (a demo scene's);
    // such a click moved something on. Returns the gesture that the frame's release ended.
    std::optional<Gesture> Frame(const InputState& input, double time, const LevelProgress& level,
                                 bool otherClick = false);

  private:
    // Whether the level moved on between two frames by anything but the bar.
    static bool MovedOn(const LevelProgress& before, const LevelProgress& after);
    void FollowBar(const LevelProgress& level);
    void Judge();

    LevelProgress last_;  // the level at the end of the frame before
    bool held_ = false;
    Gesture current_;
    double pressedAt_ = 0;
    Vector2 lastPointer_;
    bool movedOn_ = false;  // by anything but the bar
    bool hudClick_ = false;
    float barLow_ = 0;         // the bar's lowest value since the press
    bool barFilled_ = false;   // the bar rose to full since the press
    float barAtPress_ = 0;     // a paint press: the bar the last press left standing
    bool barChanged_ = false;  // a paint press: the bar moved off that value since the press
};

// The verdicts of a run of gestures, as the level's result and the report sum them.
struct GestureTally {
    int counted = 0;
    int wasted = 0;
    int hud = 0;
    void Add(const Gesture& g);
};

}  // namespace pr::game
