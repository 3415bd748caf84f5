// Shakes of the local rotation, through both facades: swing timings, rest rotation, axes.

#include "tween/shaking.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tween/plindo.h"
#include "tween/routine_host.h"
#include "tween/shaking_ui.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using pr::Rotation;
using tween_test::SameOrientation;
using tween_test::TweenWorld;

namespace {

class TweenShake : public TweenWorld {
  protected:
    // Signed angle about z, in degrees, of the rotation from `rest` to the target's rotation.
    static float ZAngle(Rotation rest, const pr::Transform& t) {
        const Rotation d = Rotation::Inverse(rest) * t.localRotation();
        return 2.0f * std::atan2(d.z, d.w) * 57.29578f;
    }
};

using StartShake =
    std::function<void(pr::Transform&, int count, float duration, std::function<void()> done)>;

struct Facade {
    const char* name;
    StartShake start;
};

const Facade kFacades[] = {
    {"Shaking",
     [](pr::Transform& t, int n, float d, std::function<void()> done) {
         Plindo::Shaking(t, {0, 0, 1}, 10.0f, n, d, 0, std::move(done));
     }},
    {"Shaking with a vector",
     [](pr::Transform& t, int n, float d, std::function<void()> done) {
         Plindo::Shaking(t, {0, 0, 1}, pr::Vector3{3, 3, 10}, n, d, 0, std::move(done));
     }},
    {"ShakingUI",
     [](pr::Transform& t, int n, float d, std::function<void()> done) {
         Plindo::ShakingUI(t, 10, n, d, 0, std::move(done));
     }},
};

// Frames (0 = the call) at which the swing extremes and the rest are reached, at 0.05 s a frame.
TEST_F(TweenShake, SwingTimingsAndRest) {
    struct Case {
        int count;
        float duration;
        std::vector<std::pair<int, float>> extremes;  // (frame, angle)
        int completionFrame;
    };
    const Case cases[] = {
        // a half swing out (0.2 s) and a half swing back
        {1, 0.4f, {{3, 10}, {7, 0}}, 8},
        // 0.2 s out, 0.4 s to the other side, 0.4 s back, 0.2 s to rest
        {3, 1.2f, {{3, 10}, {11, -10}, {19, 10}, {23, 0}}, 24},
    };
    for (const Facade& f : kFacades) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + " count " + std::to_string(c.count));
            Begin(0.05f);
            pr::GameObject& parent = Make("parent");
            parent.transform().SetLocalRotation(Rotation::Euler(20, 40, 0));
            pr::Transform& t = Make().transform();
            t.SetParent(&parent.transform(), false);
            const Rotation rest = Rotation::Euler(0, 30, 5);
            t.SetLocalRotation(rest);
            int completedAt = -1;
            int frame = 0;
            f.start(t, c.count, c.duration, [&] { completedAt = frame; });
            std::vector<float> angles{ZAngle(rest, t)};
            for (frame = 1; frame <= c.completionFrame + 1; ++frame) {
                Frame();
                angles.push_back(ZAngle(rest, t));
            }
            for (auto [at, angle] : c.extremes) EXPECT_NEAR(angles[at], angle, 0.01f) << at;
            // Extremes are reached exactly at those frames, not before.
            EXPECT_LT(std::fabs(angles[2]), 10 - 0.01f);
            EXPECT_EQ(completedAt, c.completionFrame);
            EXPECT_EQ(t.localRotation(), rest);
        }
    }
}

TEST_F(TweenShake, NextSwingStartsFromWhereTheObjectIs) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    Plindo::ShakingUI(t, 10, 2, 0.8f);
    Frames(3);  // at +10
    const Rotation pushed = Rotation::Euler(0, 0, 40);
    t.SetLocalRotation(pushed);
    Frame();  // first step of the swing towards -10, one eighth of the way
    EXPECT_TRUE(SameOrientation(t.localRotation(),
                                Rotation::Lerp(pushed, Rotation::Euler(0, 0, -10), 0.125f)));
    Frames(20);
    EXPECT_EQ(t.localRotation(), Rotation{});
}

TEST_F(TweenShake, AxesSelectWhichAnglesSwing) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    Plindo::Shaking(t, {1, 0, 0}, pr::Vector3{5, 30, 30}, 1, 0.4f);
    Frames(3);
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(5, 0, 0)));
}

TEST_F(TweenShake, OffsetIsAppliedInTheObjectsOwnFrame) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    const Rotation rest = Rotation::Euler(0, 90, 0);
    t.SetLocalRotation(rest);
    Plindo::Shaking(t, {1, 1, 0}, 10.0f, 2, 0.8f);
    Frames(3);
    const Rotation s = Rotation::Euler(10, 10, 0);
    EXPECT_TRUE(SameOrientation(t.localRotation(), rest * s));
    Frames(8);  // the opposite side is the exact inverse, not Euler of the negated angles
    EXPECT_TRUE(SameOrientation(t.localRotation(), rest * Rotation::Inverse(s)));
}

// A count below 1 makes no swing: the object goes back to rest and the shake ends.
TEST_F(TweenShake, CountBelowOneEndsAtRest) {
    for (int count : {0, -2}) {
        SCOPED_TRACE(count);
        Begin(0.05f);
        pr::Transform& t = Make().transform();
        t.SetLocalRotation(Rotation::Euler(0, 0, 15));
        int completions = 0;
        Plindo::ShakingUI(t, 10, count, 0.2f, 0, [&] { ++completions; });
        Frames(4);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 0, 15)));
    }
}

TEST_F(TweenShake, ZeroDurationMakesEachSwingOneFrame) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    int completedAt = -1;
    int frame = 0;
    Plindo::ShakingUI(t, 10, 2, 0, 0, [&] { completedAt = frame; });
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 0, 10)));
    for (frame = 1; frame <= 4; ++frame) Frame();
    EXPECT_EQ(completedAt, 3);
}

}  // namespace

namespace {

// startValue and the swing offset are public: what a caller writes before Execute sets both
// sides of every swing after the first, which heads for the endValue built at construction.
TEST_F(TweenShake, WrittenStartValueAndOffsetMoveEveryLaterSwing) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    PlindoUtilities::Move::Shaking op(t, {0, 0, 1}, {10, 10, 10}, 3, 1.2f, 0);
    const Rotation rest = Rotation::Euler(0, 0, 40);
    const Rotation s = Rotation::Euler(0, 0, 5);
    op.startValue = rest;
    op.SetMove1Shake(s);
    ::RoutineHost::Instance().StartRoutine(op.Execute());
    Frames(3);  // the first swing heads for the endValue of the constructor
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 0, 10)));
    Frames(8);
    EXPECT_TRUE(SameOrientation(t.localRotation(), rest * Rotation::Inverse(s)));
    Frames(8);
    EXPECT_TRUE(SameOrientation(t.localRotation(), rest * s));
    Frames(5);
    EXPECT_TRUE(SameOrientation(t.localRotation(), rest));
}

}  // namespace
