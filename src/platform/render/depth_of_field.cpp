/*
 * Checks depth of field settings and computes the blur from them, either per distance or as a line
 * in the depth value. Of() decides whether the effect is on, and the blur methods give zero when
 * it is off.
 */
#include "platform/render/depth_of_field.h"

#include <algorithm>
#include <cmath>

namespace pr {

namespace {
bool PositiveFinite(float v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

DepthOfField DepthOfField::Of(bool enabled, float focusDistance, float aperture, float nearClip,
                              float farClip) {
    DepthOfField d;
    d.on = enabled && PositiveFinite(focusDistance) && PositiveFinite(aperture) &&
           PositiveFinite(nearClip) && std::isfinite(farClip) && farClip > nearClip;
    if (!d.on) return d;
    d.focusDistance = focusDistance;
    d.aperture = aperture;
    d.nearClip = nearClip;
    d.farClip = farClip;
    return d;
}

float DepthOfField::BlurShare(float distance) const {
    // The negated test also turns a NaN distance into no blur.
    if (!on || !(distance > 0)) return 0;
    // With focus 10 and growth 0.6, distance 20 gives 0.6 * 0.5 = 0.3, and distance 2 gives 2.4,
    // cut to 1.
    return std::clamp(Growth() * std::abs(1.0f - focusDistance / distance), 0.0f, 1.0f);
}

float DepthOfField::DistanceOfDepth(float depth) const {
    const float z = depth * 2.0f - 1.0f;  // back to the projection's -1..1
    const float n = nearClip, f = farClip;
    return 2.0f * n * f / (f + n - z * (f - n));
}

void DepthOfField::DepthLine(float& c0, float& c1) const {
    if (!on) {
        c0 = c1 = 0;
        return;
    }
    // focus / distance is linear in the depth value: focus / near at 0, focus / far at 1.
    const float g = Growth(), n = nearClip, f = farClip, focus = focusDistance;
    // With near 0.1, far 100, focus 10 and growth 0.6, c0 is -59.4 and c1 is 59.94; at depth 1
    // they sum to 0.54, the share at distance 100.
    c0 = g * (1.0f - focus / n);
    c1 = g * focus * (f - n) / (n * f);
}

}  // namespace pr
