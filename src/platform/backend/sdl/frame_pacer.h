#pragma once
// The window backend's frame clock: the wait for a frame's turn at the target frame rate, the
// step it measures, and what a frame's own work cost (from its events to the end of its drawing,
// less the wait), which dynamic resolution judges.
//
// Implemented:
//  [x] pacing at the target frame rate when on, with SDL's performance counter; the measured
//      step is capped at 0.1 s; the first frame takes the fixed step
//  [x] in a page the browser paces (one frame per animation frame): no wait, the step measured
//  [x] offscreen, or with pacing off, every frame takes the fixed step, so runs are
//      deterministic
//  [x] a frame's work: the events' time plus the time from the end of the wait to the end of
//      the drawing

#include <chrono>
#include <cstdint>

namespace pr {

class SdlFramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    void Start(float fixedStep, bool pace) {
        fixedStep_ = fixedStep;
        pace_ = pace;
        lastCounter_ = 0;
    }
    void SetPacing(bool pace) { pace_ = pace; }

    // Around the frame's events.
    void EventsStart() { eventsStart_ = Clock::now(); }
    void EventsEnd();
    // The coming frame's step; waits for its turn first when paced and seen.
    float NextStep(int targetFrameRate, bool offscreen);
    // The frame's work up to `end`, in ms.
    double WorkMs(Clock::time_point end) const;

  private:
    float Wait(int targetFrameRate, bool offscreen);

    float fixedStep_ = 1.0f / 60.0f;
    bool pace_ = true;
    uint64_t lastCounter_ = 0;
    Clock::time_point eventsStart_, stepEnd_;
    double eventsMs_ = 0;
};

}  // namespace pr
