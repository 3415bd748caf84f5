/*
 * Keeps the scale the 3D pass is drawn at, either fixed by Set or worked out anew by Judge after
 * each frame. BeginFrame and EndFrame bracket the GL calls for the timer, and Judge then feeds the
 * frame's cost to the dynamic resolution, whose answer applies to the next frame.
 */
#include "platform/backend/gl/render_scale.h"

#include <algorithm>

#include "platform/backend/backend.h"

namespace pr {

void GlRenderScale::Set(float scale) {
    // Written as a negation so that NaN, like zero and negatives, means automatic.
    auto_ = !(scale > 0);
    if (auto_) {
        // A fresh object drops what was learnt from earlier frames.
        dynamic_ = DynamicResolution(DynamicResolution::Settings{kAutoFloor});
        scale_ = dynamic_.scale();
    } else {
        scale_ = std::clamp(scale, BackendOptions::kMinRenderScale, 1.0f);
    }
}

void GlRenderScale::Start() {
#if defined(__EMSCRIPTEN__)
    glTimer_.Init();
#endif
}

void GlRenderScale::Stop() {
    glTimer_.Shutdown();
}

void GlRenderScale::BeginFrame() {
    if (auto_) glTimer_.Begin();
}

void GlRenderScale::Judge(double workMs, std::chrono::steady_clock::time_point end, bool newScene) {
    if (!auto_) return;
    if (newScene) dynamic_.Forget();
    // The GL's time comes back some frames late; the newest stands for this frame's.
    double gl = 0;
    if (glTimer_.Take(gl)) glMs_ = gl;
    // The slower side sets the pace: 6 ms of work with 14 ms in the GL counts as 14. With no new
    // reading, the last one still stands.
    const double ms = glTimer_.available() ? std::max(workMs, glMs_) : workMs;
    const double now = std::chrono::duration<double>(end.time_since_epoch()).count();
    scale_ = dynamic_.Update(ms, now);
}

}  // namespace pr
