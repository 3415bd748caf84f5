#pragma once
// How a post-processing volume's depth of field blurs the 3D image, the model the renderers
// draw it by. What lies at the focus distance is sharp; off it, the blur grows with
// |1 - focus / distance|, the thin lens's law for a lens that frames its subject alike at any
// distance (so that focusing on the work plan a hand's breadth away and on a bike across the
// garage blur twice as far behind them alike), and grows faster the wider the aperture (blur
// in inverse proportion to the f-number). It never passes the largest blur, a radius of
// kLargestBlur of the image's shorter side: far behind the focus it tends to Growth() of that.

namespace pr {

struct DepthOfField {
    static constexpr float kLargestBlur = 0.015f;      // radius, share of the shorter side
    static constexpr float kReferenceAperture = 5.6f;  // the f-number kReferenceGrowth is for
    static constexpr float kReferenceGrowth = 0.6f;    // share of the largest blur per unit

    bool on = false;  // a volume with depth of field and settings it can be drawn by
    float focusDistance = 10;
    float aperture = kReferenceAperture;   // the f-number
    float nearClip = 0.1f, farClip = 100;  // the camera's, to read distances out of depth

    // The settings when they can be drawn by (a focus distance and an f-number, both positive
    // and finite); else off.
    static DepthOfField Of(bool enabled, float focusDistance, float aperture, float nearClip,
                           float farClip);
    // Share of the largest blur per unit of |1 - focus / distance|.
    float Growth() const { return kReferenceGrowth * kReferenceAperture / aperture; }
    // The blur at `distance` along the view axis, as a share of the largest: 0 sharp, to 1.
    float BlurShare(float distance) const;
    // Its radius in pixels on an image whose shorter side is `shortSidePx` pixels.
    float BlurRadiusPx(float distance, float shortSidePx) const {
        return BlurShare(distance) * kLargestBlur * shortSidePx;
    }
    // The distance along the view axis of a depth-buffer value (0 at the near clip, 1 at the far
    // one) of the camera's perspective projection.
    float DistanceOfDepth(float depth) const;
    // The blur share as a line in the depth-buffer value: BlurShare(DistanceOfDepth(depth)) is
    // clamp(|c0 + c1 * depth|, 0, 1), one multiply-add for a shader per depth it reads.
    void DepthLine(float& c0, float& c1) const;
};

}  // namespace pr
