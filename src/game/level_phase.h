#pragma once
// LevelPhase: where a restoration level stands, named as the play scripts' `auto` phases, and
// LevelWatch, which reads it frame by frame with what the player's gestures can move on (taps
// the pull took, step markers, stroke ends, the peel, the progress bar, clicks the level took
// or refused, and taps on the HUD's own controls). Tools read it; nothing in it changes the level.

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"

namespace pr {
class Button;
class World;
}  // namespace pr

namespace pr::game {

class MainManager;

// In the order a level goes through them; None outside a level.
enum class LevelPhase : uint8_t { None, Pull, Clean, Strip, Cut, Peel, Paint, Complete };

inline constexpr int kLevelPhaseCount = 8;

// "none", "pull", "clean", "strip", "cut", "peel", "paint", "complete".
const char* PhaseName(LevelPhase phase);

// What one frame of a level shows of its progress. All zero outside a level.
struct LevelProgress {
    LevelPhase phase = LevelPhase::None;
    int pulls = 0;           // taps the pull took
    int steps = 0;           // step markers validated
    float strokeEnds = 0;    // brush stroke ends reached
    bool peeling = false;    // the peel has begun
    bool cutDone = false;    // the cut clip reached its end
    bool paintDone = false;  // the paint reached the top of its drag
    int clicksTaken = 0;     // clicks on a level button that the level acted on
    int clicksRefused = 0;   // clicks on a level button that the level ignored
    int hudClicks = 0;       // clicks the HUD's own controls (sound, vibration) took
    float bar = 0;           // the progress bar's value
    bool barShown = false;   // the progress bar is on screen
    // The level takes a gesture now: a button of it is offered, or a phase waits for the
    // pointer. False while the camera flies, a clip or a slide plays out.
    bool ready = false;
    bool operator==(const LevelProgress&) const = default;
};

class LevelWatch {
  public:
    // The level of `world` as it stands now. The phase only moves forward within one level (a
    // tool bar that slides away again does not send the level back to cleaning); a new level
    // starts again at the pull.
    const LevelProgress& Update(World& world);
    const LevelProgress& progress() const { return progress_; }

  private:
    void FindHud(World& world);

    Ref<MainManager> level_;
    std::vector<Ref<Button>> hud_;  // the level's HUD controls, found with it
    uint32_t searchedAt_ = UINT32_MAX;
    bool painting_ = false;  // the paint phase took the pointer in the frame before  // the scene
                             // load the last search for a level saw
    LevelProgress progress_;
};

}  // namespace pr::game
