#pragma once
// The share of the window's size, per side, that the 3D pass is drawn at: a fixed scale, or
// dynamic resolution, which picks one from the floor to 1 from what the frames cost: their own
// work as the backend timed it and, in a page, where WebGL draws later in another process, the
// GL's own time from timer queries where the browser has them.

#include <chrono>

#include "platform/backend/gl/frame_timer.h"
#include "platform/render/dynamic_resolution.h"

namespace pr {

class GlRenderScale {
  public:
    static constexpr float kAutoFloor = 0.5f;  // the least scale dynamic resolution picks

    // A fixed scale (clamped to BackendOptions::kMinRenderScale..1) or
    // BackendOptions::kAutoRenderScale; taken at any time.
    void Set(float scale);
    // With the context current: the GL's timer, in a page.
    void Start();
    void Stop();
    // Around the frame's GL calls.
    void BeginFrame();
    void EndFrame() { glTimer_.End(); }
    // The frame's work in ms, ending at `end`: the next frame's scale. A new scene's first
    // frames say nothing of the scale (`newScene`).
    void Judge(double workMs, std::chrono::steady_clock::time_point end, bool newScene);

    float scale() const { return scale_; }
    bool automatic() const { return auto_; }
    int changes() const { return dynamic_.changes(); }

  private:
    float scale_ = 1;
    bool auto_ = false;
    DynamicResolution dynamic_{DynamicResolution::Settings{kAutoFloor}};
    GlFrameTimer glTimer_;  // in a page: what the frames cost the GL
    double glMs_ = 0;       // the newest frame time it gave
};

}  // namespace pr
