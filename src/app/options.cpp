#include "app/options.h"

namespace pr::app {

namespace {
bool SamePictures(const Options& o, bool offscreen) {
    return offscreen || o.autoplay || !o.play.empty() || !o.screenshotsAt.empty() ||
           !o.recordDir.empty();
}
}  // namespace

float RenderScaleFor(const Options& o, bool offscreen) {
    if (o.renderScale != kRenderScaleDefault) return o.renderScale;
    return SamePictures(o, offscreen) ? 1.0f : kRenderScaleAuto;
}

bool SmoothEdgesFor(const Options& o, bool offscreen) {
    if (o.smoothEdges != SmoothEdges::Default) return o.smoothEdges == SmoothEdges::On;
    return SamePictures(o, offscreen);
}

}  // namespace pr::app
