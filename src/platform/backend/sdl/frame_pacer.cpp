#include "platform/backend/sdl/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace pr {

void SdlFramePacer::EventsEnd() {
    eventsMs_ = std::chrono::duration<double, std::milli>(Clock::now() - eventsStart_).count();
}

float SdlFramePacer::NextStep(int targetFrameRate, bool offscreen) {
    const float step = Wait(targetFrameRate, offscreen);
    stepEnd_ = Clock::now();  // the frame's work starts here
    return step;
}

float SdlFramePacer::Wait(int targetFrameRate, bool offscreen) {
    if (!pace_ || offscreen) return fixedStep_;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return fixedStep_;
    }
#if defined(__EMSCRIPTEN__)
    // The browser paces frames (one per animation frame); a wait here would only stall the page.
    const bool wait = false;
    (void)targetFrameRate;
#else
    const bool wait = targetFrameRate > 0;
#endif
    if (wait) {
        const uint64_t frameTicks = freq / uint64_t(targetFrameRate);
        while (now - lastCounter_ < frameTicks) {
            const double leftMs = double(frameTicks - (now - lastCounter_)) * 1000.0 / double(freq);
            SDL_Delay(leftMs > 2.0 ? Uint32(leftMs - 1.0) : 0);
            now = SDL_GetPerformanceCounter();
        }
    }
    const float step = float(double(now - lastCounter_) / double(freq));
    lastCounter_ = now;
    return std::min(step, 0.1f);
}

double SdlFramePacer::WorkMs(Clock::time_point end) const {
    // A window's frame waits for its turn: the wait is room, not work.
    const auto from = std::max(stepEnd_, eventsStart_);
    return eventsMs_ + std::chrono::duration<double, std::milli>(end - from).count();
}

}  // namespace pr
