// The depth-of-field model: sharp at the focus, blur growing with |1 - focus / distance| and
// the aperture, capped; depth-buffer values read back as distances; settings that cannot be
// drawn by turn it off.

#include "platform/render/depth_of_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pr;

namespace {
// Fixes the clip planes at 0.1 and 80, which the depth checks below count on. At the default
// aperture the blur grows by exactly kReferenceGrowth.
DepthOfField Lens(float focus, float aperture = DepthOfField::kReferenceAperture) {
    return DepthOfField::Of(true, focus, aperture, 0.1f, 80);
}
}  // namespace

TEST(DepthOfField, BlurGrowsOffTheFocusAndStopsAtTheLargest) {
    struct Case {
        const char* name;
        float focus, aperture, distance, share;
    };
    // The expected share is |1 - focus / distance| times the growth, at most 1. Focus 2 seen at 4
    // gives half the growth. The growth goes inversely with the aperture number, so 2.8 doubles it
    // and 11.2 halves it.
    const float g = DepthOfField::kReferenceGrowth;
    const Case cases[] = {
        {"at the focus", 2.58f, 5.6f, 2.58f, 0},
        {"twice as far", 2, 5.6f, 4, g * 0.5f},
        {"twice as far, focused ten times farther", 20, 5.6f, 40, g * 0.5f},
        {"far behind: tends to the growth", 1, 5.6f, 1e6f, g},
        {"a third as near", 3, 5.6f, 1, 1},  // |1 - 3| x growth passes the largest
        {"a wider aperture blurs more", 2, 2.8f, 4, 2 * g * 0.5f},
        {"a narrower one less", 2, 11.2f, 4, g * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Lens(c.focus, c.aperture).BlurShare(c.distance), c.share, 1e-5f);
    }
    // In pixels: the share of the largest blur, a share of the shorter side.
    EXPECT_NEAR(Lens(2).BlurRadiusPx(4, 1000), g * 0.5f * DepthOfField::kLargestBlur * 1000, 1e-3f);
}

TEST(DepthOfField, TheDepthLineGivesTheBlurOfTheDistanceADepthValueStandsFor) {
    const DepthOfField lens = Lens(6);
    float c0 = 0, c1 = 0;
    lens.DepthLine(c0, c1);
    EXPECT_NEAR(lens.DistanceOfDepth(0), 0.1f, 1e-5f);
    EXPECT_NEAR(lens.DistanceOfDepth(1), 80, 1e-2f);
    // Depth values crowd towards the far end: with these planes 1 / distance is 10 - 9.9875 *
    // depth, so 0.5 is only about 0.2 away and the focus at 6 sits near 0.985. Hence the many
    // samples close to 1.
    for (const float depth : {0.0f, 0.5f, 0.9f, 0.98f, 0.99f, 0.995f, 0.999f, 1.0f}) {
        SCOPED_TRACE(depth);
        // One over the distance is linear in depth, so the blur is too, up to sign and cap. The
        // line changes sign at the focus and is not capped, so whoever uses it must take the
        // absolute value and limit it to 1.
        const float share = std::fmin(1.0f, std::fabs(c0 + c1 * depth));
        EXPECT_NEAR(share, lens.BlurShare(lens.DistanceOfDepth(depth)), 1e-3f);
    }
    // The focus itself, through the projection and back.
    const float n = 0.1f, f = 80, d = 6;
    // The bracket is the perspective depth from -1 to 1; the rest maps it to the 0 to 1 of the
    // depth buffer.
    const float depthAtFocus = ((f + n) / (f - n) - 2 * f * n / ((f - n) * d)) * 0.5f + 0.5f;
    EXPECT_NEAR(lens.DistanceOfDepth(depthAtFocus), d, 1e-3f);
    EXPECT_NEAR(std::fabs(c0 + c1 * depthAtFocus), 0, 1e-3f);
}

TEST(DepthOfField, SettingsThatCannotBeDrawnByTurnItOff) {
    // NaN compares false with everything, so a plain test for focus <= 0 would let it through. It
    // needs cases of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool enabled;
        float focus, aperture, nearClip, farClip;
    };
    const Case cases[] = {
        {"disabled", false, 2, 5.6f, 0.1f, 80},
        {"no focus distance", true, 0, 5.6f, 0.1f, 80},
        {"a negative focus", true, -1, 5.6f, 0.1f, 80},
        {"a NaN focus", true, nan, 5.6f, 0.1f, 80},
        {"an infinite focus", true, inf, 5.6f, 0.1f, 80},
        {"no aperture", true, 2, 0, 0.1f, 80},
        {"a NaN aperture", true, 2, nan, 0.1f, 80},
        {"far clip before near", true, 2, 5.6f, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DepthOfField d =
            DepthOfField::Of(c.enabled, c.focus, c.aperture, c.nearClip, c.farClip);
        EXPECT_FALSE(d.on);
        EXPECT_EQ(d.BlurShare(10), 0);
        // Starting from 1 shows that DepthLine writes zeros even when off, so a caller using the
        // line without looking at on gets no blur.
        float c0 = 1, c1 = 1;
        d.DepthLine(c0, c1);
        EXPECT_EQ(c0, 0);
        EXPECT_EQ(c1, 0);
    }
    // Usable settings do turn it on, so the refusals above are not simply the answer to
    // everything.
    EXPECT_TRUE(Lens(2).on);
}
