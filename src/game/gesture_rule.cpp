#include "game/gesture_rule.h"

#include <algorithm>

#include "platform/core/input.h"

namespace pr::game {

const char* GestureTypeName(GestureType type) {
    switch (type) {
        case GestureType::Tap:
            return "tap";
        case GestureType::Drag:
            return "drag";
        case GestureType::Hud:
            return "hud";
    }
    return "tap";
}

bool GestureRule::MovedOn(const LevelProgress& before, const LevelProgress& after) {
    return after.pulls > before.pulls || after.steps > before.steps ||
           after.strokeEnds > before.strokeEnds || (after.peeling && !before.peeling) ||
           (after.cutDone && !before.cutDone) || (after.paintDone && !before.paintDone) ||
           after.clicksTaken > before.clicksTaken;
}

void GestureRule::FollowBar(const LevelProgress& level) {
    barLow_ = std::min(barLow_, level.bar);
    const float rise = level.bar - barLow_;
    if (rise > current_.moved) current_.moved = rise;
    if (rise > 0 && level.bar >= 1) barFilled_ = true;
}

std::optional<Gesture> GestureRule::Frame(const InputState& input, double time,
                                          const LevelProgress& level, bool otherClick) {
    const LevelProgress before = last_;
    last_ = level;
    const Vector3 p3 = input.mousePosition();
    const Vector2 pointer{p3.x, p3.y};
    const bool pressed = !held_ && input.GetMouseButtonDown(0);
    if (pressed) {
        held_ = true;
        current_ = Gesture{};
        current_.phase = before.phase;  // the frame's own changes came after the press
        current_.from = pointer;
        pressedAt_ = time;
        lastPointer_ = pointer;
        movedOn_ = hudClick_ = barFilled_ = false;
        barLow_ = before.bar;
    }
    if (!held_) return std::nullopt;
    current_.distance += (pointer - lastPointer_).Magnitude();
    lastPointer_ = pointer;
    if (MovedOn(before, level)) movedOn_ = true;
    // The cut's bar shows the clip's seconds below 1 and goes when the clip ends: the drag
    // that ended it moved the bar the rest of the way.
    if (level.cutDone && !before.cutDone) FollowBar(LevelProgress{.bar = 1});
    hudClick_ = hudClick_ || level.hudClicks > before.hudClicks;
    // A click that neither the level (taking or refusing it) nor the HUD saw was another
    // button's: a demo scene's, which moved that scene on.
    if (otherClick && level.clicksTaken == before.clicksTaken &&
        level.clicksRefused == before.clicksRefused && level.hudClicks == before.hudClicks)
        movedOn_ = true;
    // A paint press measures from its own start: its press frame only stores it, and the bar
    // it leaves standing is the last press's, no part of this one, until the press changes it
    // (a tap that the sound button took never does).
    if (current_.phase == LevelPhase::Paint) {
        if (pressed) {
            barLow_ = 0;
            barAtPress_ = before.bar;
            barChanged_ = false;
        } else {
            barChanged_ = barChanged_ || level.bar != barAtPress_;
            if (barChanged_) FollowBar(level);
        }
    } else {
        FollowBar(level);
    }
    if (input.GetMouseButton(0)) return std::nullopt;
    held_ = false;
    Judge();
    current_.to = pointer;
    current_.duration = time - pressedAt_;
    return current_;
}

void GestureRule::Judge() {
    current_.moved = std::clamp(current_.moved, 0.0f, 1.0f);
    const bool barRose = current_.moved > 0;
    // The paint measures every press from its own start: a press that left the bar short of
    // full is undone by the next one.
    const bool barKept = current_.phase != LevelPhase::Paint || barFilled_;
    current_.counted = movedOn_ || (barRose && barKept);
    if (hudClick_ && !current_.counted && !barRose)
        current_.type = GestureType::Hud;
    else
        current_.type = current_.distance < kTapPath ? GestureType::Tap : GestureType::Drag;
}

void GestureTally::Add(const Gesture& g) {
    if (g.type == GestureType::Hud)
        ++hud;
    else if (g.counted)
        ++counted;
    else
        ++wasted;
}

}  // namespace pr::game
