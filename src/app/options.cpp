#include "app/options.h"

namespace pr::app {

float RenderScaleFor(const Options& o, bool offscreen) {
    if (o.renderScale != kRenderScaleDefault) return o.renderScale;
    const bool samePictures = offscreen || o.autoplay || !o.play.empty() ||
                              !o.screenshotsAt.empty() || !o.recordDir.empty();
    return samePictures ? 1.0f : kRenderScaleAuto;
}

}  // namespace pr::app
