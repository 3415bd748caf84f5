/*
 * Follows mouse button 0 from press to release and returns a Gesture on the frame that finds the
 * button up. Each call compares the level with the one kept from the call before, so a frame left
 * out would credit its progress to a later one.
 */
#include "app/trace/gesture_tracker.h"

#include "platform/core/input.h"

namespace pr::app {

// Only increases count: pulls going from 3 to 0, as on a reset, is no progress.
bool GestureTracker::MovedOn(const game::LevelProgress& before, const game::LevelProgress& after) {
    return after.pulls > before.pulls || after.steps > before.steps ||
           after.strokeEnds > before.strokeEnds || (after.peeling && !before.peeling) ||
           after.bar > before.bar;
}

std::optional<Gesture> GestureTracker::Frame(const InputState& input, double time,
                                             const game::LevelProgress& level, bool clicked) {
    const game::LevelProgress before = last_;
    last_ = level;
    const Vector3 p3 = input.mousePosition();
    const Vector2 pointer{p3.x, p3.y};
    if (!held_ && input.GetMouseButtonDown(0)) {
        held_ = true;
        current_ = Gesture{};
        current_.phase = before.phase;  // the frame's own changes came after the press
        current_.from = pointer;
        pressedAt_ = time;
        lastPointer_ = pointer;
    }
    if (!held_) return std::nullopt;
    current_.distance += (pointer - lastPointer_).Magnitude();
    lastPointer_ = pointer;
    // A click the level refused (a tool button while its bar is away) moved nothing on.
    const bool tookClick = clicked && level.clicksRefused == before.clicksRefused;
    if (tookClick || MovedOn(before, level)) current_.counted = true;
    // A press and release within one frame pass straight through here and give a gesture of
    // duration 0.
    if (input.GetMouseButton(0)) return std::nullopt;
    held_ = false;
    current_.to = pointer;
    current_.duration = time - pressedAt_;
    current_.tap = current_.distance < kTapPath;
    return current_;
}

}  // namespace pr::app
