// Bounces of the local scale: the two phases frame by frame, the From0 and Multiply forms.

#include "tween/bounce.h"

#include <vector>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using pr::Vector3;
using tween_test::TweenWorld;

namespace {

class TweenBounce : public TweenWorld {};

// Five numbers fit both multiplier overloads; naming the action picks one.
const PlindoUtilities::CompletionAction kNone;

TEST_F(TweenBounce, FrameByFrameOutAndBack) {
    Begin(0.125f);
    pr::Transform& t = Make().transform();
    t.SetLocalScale({2, 2, 2});
    int completions = 0;
    Plindo::Bounce(t, {3, 3, 3}, 0.25f, 0.5f, 0, [&] { ++completions; });
    // Scale per axis after the call (row 0) and after each frame.
    const float scale[] = {2.5f, 3, 2.75f, 2.5f, 2.25f, 2, 2};
    const int done[] = {0, 0, 0, 0, 0, 0, 1};
    for (size_t frame = 0; frame < std::size(scale); ++frame) {
        if (frame > 0) Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_VEC3_NEAR(t.localScale(), scale[frame], scale[frame], scale[frame]);
        EXPECT_EQ(completions, done[frame]);
    }
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenBounce, FormsReachTheirPeakAndEnd) {
    struct Case {
        const char* name;
        std::function<void(pr::Transform&)> start;
        float peak;
        float end;
    };
    const Case cases[] = {
        {"Bounce with value2",
         [](pr::Transform& t) {
             Plindo::Bounce(t, {3, 3, 3}, {1, 1, 1}, 0.5f, 0.5f);
         },
         3, 1},
        {"BounceMultiply", [](pr::Transform& t) { Plindo::BounceMultiply(t, 1.5f, 0.5f, 0.5f); }, 3,
         2},
        {"BounceMultiply twice",
         [](pr::Transform& t) { Plindo::BounceMultiply(t, 2, 0.5f, 0.5f, 0.5f, 0, kNone); }, 4, 1},
        {"BounceFrom0",
         [](pr::Transform& t) {
             Plindo::BounceFrom0(t, {3, 3, 3}, 0.5f, 0.5f);
         },
         3, 2},
        {"BounceFrom0 with value2",
         [](pr::Transform& t) {
             Plindo::BounceFrom0(t, {3, 3, 3}, {5, 5, 5}, 0.5f, 0.5f);
         },
         3, 5},
        {"BounceMultiplyFrom0",
         [](pr::Transform& t) { Plindo::BounceMultiplyFrom0(t, 2, 0.5f, 0.5f); }, 4, 2},
        {"BounceMultiplyFrom0 twice",
         [](pr::Transform& t) { Plindo::BounceMultiplyFrom0(t, 2, 3, 0.5f, 0.5f, 0, kNone); }, 4,
         6},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::Transform& t = Make().transform();
        t.SetLocalScale({2, 2, 2});
        c.start(t);
        Frame();
        EXPECT_NEAR(t.localScale().x, c.peak, 1e-5f);
        Frames(3);
        EXPECT_NEAR(t.localScale().x, c.end, 1e-5f);
        EXPECT_EQ(world->routines().RunningCount(), 0u);
    }
}

TEST_F(TweenBounce, From0StartsOneStepOutFromZero) {
    Begin(0.25f);
    pr::Transform& t = Make().transform();
    t.SetLocalScale({2, 2, 2});
    Plindo::BounceFrom0(t, {4, 4, 4}, 1, 1);
    EXPECT_VEC3_NEAR(t.localScale(), 1, 1, 1);
}

TEST_F(TweenBounce, OnlyBounceFrom0ActivatesAnInactiveObject) {
    struct Case {
        const char* name;
        std::function<void(pr::Transform&)> start;
        bool activeAfterCall;
    };
    const Case cases[] = {
        {"BounceFrom0",
         [](pr::Transform& t) {
             Plindo::BounceFrom0(t, {3, 3, 3}, 0.5f, 0.5f, 0.5f);
         },
         true},
        {"BounceFrom0 with value2",
         [](pr::Transform& t) {
             Plindo::BounceFrom0(t, {3, 3, 3}, {1, 1, 1}, 0.5f, 0.5f, 0.5f);
         },
         true},
        {"BounceMultiplyFrom0",
         [](pr::Transform& t) { Plindo::BounceMultiplyFrom0(t, 2, 0.5f, 0.5f, 0.5f, kNone); },
         false},
        {"Bounce",
         [](pr::Transform& t) {
             Plindo::Bounce(t, {3, 3, 3}, 0.5f, 0.5f, 0.5f);
         },
         false},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        o.transform().SetLocalScale({2, 2, 2});
        o.SetActive(false);
        c.start(o.transform());
        EXPECT_EQ(o.activeSelf(), c.activeAfterCall);
        // During the delay the object keeps the scale it had.
        EXPECT_VEC3_NEAR(o.transform().localScale(), 2, 2, 2);
        Frames(3);  // the delay ends, then one step: the scale animates either way
        EXPECT_NE(o.transform().localScale().x, 2.0f);
    }
}

}  // namespace
