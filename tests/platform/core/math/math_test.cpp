/*
 * Checks rotations, interpolation, damping and colour parsing against results worked out by hand.
 * Angles are in degrees, and most comparisons allow a small float error. Rotations are judged by
 * where they send a vector or by the angle between two of them, since different Euler angles can
 * describe one rotation. Each test builds its own values, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/mathf.h"
#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"

using namespace pr;

namespace {
using pr::testing::ExpectVectorNear;
// Measures the shorter way round between two angles: 350 and 10 differ by 340, so the result is
// 20. The fmod comes first because inputs can be whole turns apart, such as 720 and 0, which must
// count as equal.
float AngleDiff(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}
}  // namespace

TEST(MathRotation, EulerTurnsZFirstThenXThenY) {
    ExpectVectorNear(Rotation::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectVectorNear(Rotation::Euler(90, 0, 0) * Vector3{0, 0, 1}, {0, -1, 0});
    ExpectVectorNear(Rotation::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    // z first, then x: (1,0,0) -> z90 -> (0,1,0) -> x90 -> (0,0,1)
    ExpectVectorNear(Rotation::Euler(90, 0, 90) * Vector3{1, 0, 0}, {0, 0, 1});
}

TEST(MathRotation, ProductAppliesRightOperandFirst) {
    const Rotation y90 = Rotation::Euler(0, 90, 0), x90 = Rotation::Euler(90, 0, 0);
    ExpectVectorNear((y90 * x90) * Vector3{0, 0, 1}, y90 * (x90 * Vector3{0, 0, 1}));
    // x90 sends forward to (0,-1,0), which lies on the y axis, so y90 leaves it there. The
    // opposite order would give (1,0,0), so this line tells the two apart.
    ExpectVectorNear((y90 * x90) * Vector3{0, 0, 1}, {0, -1, 0});
}

TEST(MathRotation, EulerReadBackRoundTripsModulo360) {
    // Each x, taken modulo 360, lies strictly between -90 and 90 (300 counts as -60). Beyond that
    // range the same rotation can be read back as a different triple, and the comparisons of
    // single angles would fail.
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},   {-45, 170, -10}, {80, -90, 359},
                             {300, 45, 200}, {-80, 720, 15}, {0, 270, 0},     {12.5f, -33, 181}};
    for (Vector3 e : cases) {
        const Vector3 back = Rotation::Euler(e).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_LT(Rotation::Angle(Rotation::Euler(back), Rotation::Euler(e)), 0.01f)
            << e.x << "," << e.y << "," << e.z;
        EXPECT_LT(AngleDiff(back.x, e.x), 0.01f) << "x of " << e.x << "," << e.y << "," << e.z;
        EXPECT_LT(AngleDiff(back.y, e.y), 0.01f) << "y of " << e.x << "," << e.y << "," << e.z;
        EXPECT_LT(AngleDiff(back.z, e.z), 0.01f) << "z of " << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathRotation, EulerReadBackAtTheSingularityGivesTheSameRotation) {
    // With x at 90 or -90, the y and z turns act about the same axis, so the separate angles
    // cannot be recovered. Only the rotation as a whole is compared.
    for (Vector3 e : {Vector3{90, 30, 20}, Vector3{-90, 10, 50}}) {
        const Rotation q = Rotation::Euler(e);
        EXPECT_LT(Rotation::Angle(Rotation::Euler(q.EulerAngles()), q), 0.05f);
    }
}

TEST(MathRotation, LerpTakesTheShorterArcAndClamps) {
    const Rotation end = Rotation::Euler(0, 270, 0);
    const Rotation mid = Rotation::Lerp(Rotation::Identity(), end, 0.5f);
    // Halfway along the short way is -45 degrees about y, i.e. 315.
    EXPECT_NEAR(mid.EulerAngles().y, 315.0f, 0.01f);
    // Factors beyond 0 to 1 stop at the ends: 2 gives the end rotation and -1 the start.
    EXPECT_LT(Rotation::Angle(Rotation::Lerp(Rotation::Identity(), end, 2.0f), end), 0.01f);
    EXPECT_LT(
        Rotation::Angle(Rotation::Lerp(Rotation::Identity(), end, -1.0f), Rotation::Identity()),
        0.01f);
}

TEST(MathRotation, InverseUndoesAndLookRotationFaces) {
    const Rotation q = Rotation::Euler(20, 40, 60);
    ExpectVectorNear((Rotation::Inverse(q) * q) * Vector3{1, 2, 3}, {1, 2, 3});
    ExpectVectorNear(Rotation::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    // The direction need not have unit length: this one is the square root of 2 long, so the
    // expected vector is normalized.
    ExpectVectorNear(Rotation::LookRotation({0, -1, 1}) * Vector3::Forward(),
                     Vector3{0, -1, 1}.Normalized());
}

TEST(MathLerp, ClampsItsFactor) {
    struct Case {
        float t, expected;
    };
    // The expected column is for a range of 0 to 10. The vector's y runs to 20 and the alpha to 1,
    // so a factor of 0.25 gives 2.5, 5 and 0.25.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{3, 10}}) {
        EXPECT_FLOAT_EQ(mathf::Lerp(0, 10, c.t), c.expected);
        EXPECT_FLOAT_EQ(Vector3::Lerp({}, {10, 20, 30}, c.t).y, c.expected * 2);
        EXPECT_FLOAT_EQ(Colour::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, c.t).a, c.expected / 10);
    }
}

TEST(MathSmoothDamp, ApproachesWithoutOvershoot) {
    Vector3 v{}, p{};
    const Vector3 target{10, 0, 0};
    float last = 0;
    for (int i = 0; i < 200; ++i) {
        // v carries the velocity from one step to the next, so the same variable must go into each
        // call of one motion.
        p = Vector3::SmoothDamp(p, target, v, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_GE(p.x, last);
        last = p.x;
    }
    EXPECT_NEAR(p.x, 10.0f, 0.01f);
    // One step from rest with smoothTime 1 and dt 0.1: x = 0.2, e = 1/(1+0.2+0.0192+0.00188).
    Vector3 v2{};
    const Vector3 one = Vector3::SmoothDamp({}, {1, 0, 0}, v2, 1.0f, 0.1f);
    const float x = 0.2f, e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // The numbers give temp = -0.2 and e of about 0.819, so the expected x is 1 - 1.2 * 0.819,
    // about 0.017.
    const float change = -1, temp = (0 + change * 2) * 0.1f;
    EXPECT_NEAR(one.x, 1 + (change + temp) * e, 1e-6f);
}

TEST(MathColour, ParsesHex) {
    Colour c;
    // Two hex digits per channel in the order red, green, blue, alpha: 80 is 128 and 40 is 64.
    ASSERT_TRUE(Colour::FromHex("#ff800040", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
    EXPECT_FALSE(Colour::FromHex("ff8000", c));
    EXPECT_FALSE(Colour::FromHex("#ff80zz", c));
    EXPECT_FALSE(Colour::FromHex("#ff80", c));
}
