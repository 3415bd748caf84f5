#pragma once
// Dynamic resolution: how much of the window's size, per side, the 3D pass is drawn at, chosen
// from the frames' own costs so that a frame fits in its budget. Pure arithmetic over the times
// it is fed, so that the backend's policy can be tested without a window.
//
// A frame costs roughly in proportion to the pixels it shades, so a scale s costs about s² of
// the full size's time. The 90th percentile of the frames since the last change decides:
//  - above kHigh of the budget the scale drops to where that cost would be kAim of it;
//  - below kLow of the budget it rises to where the cost would be kAim again;
//  - in between, nothing changes (the band keeps a scale that fits from pumping).
// Scales are multiples of kStep between the floor and 1, and at most one change is made per
// `holdSeconds`. A scale it had to drop from is a ceiling for a while: rises stop below it,
// and when the while is over the ceiling goes up by one step, so that a scale that did not fit
// is tried again one step at a time. A rise that does not fit goes straight back to the scale
// before it and doubles the while, so that a cost sitting at the edge of a step cannot make the
// picture breathe.

#include <array>

namespace pr {

class DynamicResolution {
  public:
    struct Settings {
        float floor = 0.5f;               // the least scale
        double budgetMs = 1000.0 / 60.0;  // a frame's time at the target frame rate
        double holdSeconds = 0.5;         // the least time between two changes
    };
    static constexpr float kStep = 0.05f;
    static constexpr double kHigh = 0.9, kLow = 0.6, kAim = 0.75;
    static constexpr int kWindow = 32;       // frames kept since the last change
    static constexpr int kMinFrames = 20;    // frames at a scale before it is judged
    static constexpr int kSettleFrames = 6;  // frames left out after Forget
    static constexpr double kRetreat = 2;    // s: a drop this soon after a rise takes it back
    static constexpr double kFirstBar = 4, kLongestBar = 32;  // s: how long a ceiling holds

    DynamicResolution() : DynamicResolution(Settings{}) {}
    explicit DynamicResolution(const Settings& settings);

    // One frame's cost in milliseconds, drawn at the current scale and ending at `now` seconds
    // of wall time; returns the scale to draw the next frame at.
    float Update(double frameMs, double now);
    // Drops the frames kept so far and leaves the next kSettleFrames out, without a change: a
    // new scene's first frames (its textures, its texts) say nothing of the scale.
    void Forget() {
        count_ = next_ = 0;
        settle_ = kSettleFrames;
    }
    float scale() const { return scale_; }
    float floor() const { return settings_.floor; }
    int changes() const { return changes_; }

  private:
    static constexpr int kFull = 20;  // steps of kStep in a scale of 1
    double Percentile90() const;
    // The step of the scale whose cost would be kAim of the budget, from this cost now.
    int AimedStep(double costMs) const;
    void Drop(double costMs, double now);
    void Rise(double costMs, double now);
    void Change(int to, double now);

    Settings settings_;
    int floorStep_ = 10;
    int step_ = kFull;  // the scale is step_ * kStep
    float scale_ = 1;
    int changes_ = 0;
    std::array<double, kWindow> frames_{};
    int count_ = 0;   // frames kept, up to kWindow
    int settle_ = 0;  // frames still to leave out
    int next_ = 0;
    double lastChange_ = -1e9;
    bool lastWasRise_ = false;
    int beforeRise_ = kFull;   // the step the last rise started from
    int ceiling_ = kFull + 1;  // steps from this one up are not risen to
    double ceilingUntil_ = 0;  // when the ceiling goes up a step
    double bar_ = kFirstBar;   // how long a ceiling holds
};

}  // namespace pr
