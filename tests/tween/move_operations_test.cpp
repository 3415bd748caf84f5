// Transform tweens: what each facade reads at the call, where it ends, and what it writes.

#include "tween/move_operations.h"

#include <functional>
#include <vector>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using pr::Rotation;
using pr::Transform;
using pr::Vector3;
using tween_test::SameOrientation;
using tween_test::TweenWorld;

namespace {

class TweenMove : public TweenWorld {};

// ScaleTo0 with these arguments after its delay compiles. An action in the place of the
// disableObject flag must not: through its conversion to a pointer it would read as `true`.
template <class... After>
concept ScaleTo0Takes = requires(Transform& t, After... after) {
    Plindo::ScaleTo0(t, 1.0f, 0.0f, after...);
};
static_assert(ScaleTo0Takes<> && ScaleTo0Takes<bool> && ScaleTo0Takes<bool, Plindo::Action>);
static_assert(!ScaleTo0Takes<decltype([] {})>, "a lambda is not the disableObject flag");
static_assert(!ScaleTo0Takes<void (*)()>, "a function pointer is not the disableObject flag");
static_assert(!ScaleTo0Takes<decltype([] {}), Plindo::Action>);

TEST_F(TweenMove, EachFacadeEndsAtItsEndValue) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> start;
        std::function<void(Transform&)> check;
    };
    const Case cases[] = {
        {"LocalPosition",
         [](Transform& t) {
             Plindo::LocalPosition(t, {4, 5, 6}, 0.5f);
         },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.localPosition(), 4, 5, 6); }},
        {"LocalPositionAdd",
         [](Transform& t) {
             Plindo::LocalPositionAdd(t, {0, 0, -2}, 0.5f);
         },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.localPosition(), 1, 2, 1); }},
        {"Position in world space",
         [](Transform& t) {
             Plindo::Position(t, {0, 0, 0}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_VEC3_NEAR(t.position(), 0, 0, 0);
             EXPECT_VEC3_NEAR(t.localPosition(), -10, 0, 0);
         }},
        {"PositionAdd",
         [](Transform& t) {
             Plindo::PositionAdd(t, {1, 1, 1}, 0.5f);
         },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.position(), 12, 3, 4); }},
        {"Scale",
         [](Transform& t) {
             Plindo::Scale(t, {2, 3, 4}, 0.5f);
         },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.localScale(), 2, 3, 4); }},
        {"ScaleMultiply by 2", [](Transform& t) { Plindo::ScaleMultiply(t, 2, 0.5f); },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.localScale(), 2, 2, 2); }},
        {"ScaleMultiply by 0", [](Transform& t) { Plindo::ScaleMultiply(t, 0, 0.5f); },
         [](Transform& t) { EXPECT_VEC3_NEAR(t.localScale(), 0, 0, 0); }},
        {"LocalEuler",
         [](Transform& t) {
             Plindo::LocalEuler(t, {0, 45, 0}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 45, 0)));
         }},
        {"LocalEuler by a whole turn ends where it started",
         [](Transform& t) {
             Plindo::LocalEuler(t, {0, 360, 0}, 0.5f);
         },
         [](Transform& t) { EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation{})); }},
        {"Euler in world space",
         [](Transform& t) {
             Plindo::Euler(t, {0, 0, 30}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_TRUE(SameOrientation(t.rotation(), Rotation::Euler(0, 0, 30)));
         }},
        {"EulerAdd about world axes",
         [](Transform& t) {
             Plindo::EulerAdd(t, {0, 0, 30}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_TRUE(SameOrientation(t.rotation(),
                                         Rotation::Euler(0, 0, 30) * Rotation::Euler(0, 90, 0)));
         }},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& parent = Make("parent");
        parent.transform().SetPosition({10, 0, 0});
        pr::GameObject& child = Make("child");
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition({1, 2, 3});
        child.transform().SetLocalRotation(Rotation::Euler(0, 90, 0));
        c.start(child.transform());
        Frames(3);
        c.check(child.transform());
        EXPECT_EQ(world->routines().RunningCount(), 0u);
    }
}

TEST_F(TweenMove, StartIsReadAtTheCallEvenWithADelay) {
    Begin(0.25f);
    Transform& t = Make().transform();
    Plindo::LocalPosition(t, {10, 0, 0}, 1, 0.5f);
    t.SetLocalPosition({100, 0, 0});  // moved during the delay
    Frame();
    EXPECT_VEC3_NEAR(t.localPosition(), 100, 0, 0);
    Frame();
    EXPECT_VEC3_NEAR(t.localPosition(), 2.5f, 0, 0);
}

TEST_F(TweenMove, AddFormsAreRelativeToTheValueAtTheCall) {
    Begin(0.25f);
    Transform& t = Make().transform();
    Plindo::LocalPositionAdd(t, {0, 4, 0}, 1, 0.5f);
    t.SetLocalPosition({0, 100, 0});
    Frames(8);
    EXPECT_VEC3_NEAR(t.localPosition(), 0, 4, 0);
}

TEST_F(TweenMove, ExplicitStartLeavesTheTargetUntilTheFirstStep) {
    Begin(0.25f);
    Transform& t = Make().transform();
    t.SetLocalScale({5, 5, 5});
    Plindo::Scale(t, {1, 1, 1}, {3, 3, 3}, 1, 0.5f);
    Frame();
    EXPECT_VEC3_NEAR(t.localScale(), 5, 5, 5);
    Frame();
    EXPECT_VEC3_NEAR(t.localScale(), 1.5f, 1.5f, 1.5f);
}

TEST_F(TweenMove, ExplicitStartRotationIgnoresTheCurrentOne) {
    Begin(0.25f);
    Transform& t = Make().transform();
    t.SetLocalRotation(Rotation::Euler(70, 0, 0));
    Plindo::LocalEuler(t, {0, 0, 0}, {0, 80, 0}, 1);
    EXPECT_TRUE(SameOrientation(t.localRotation(),
                                Rotation::Lerp(Rotation{}, Rotation::Euler(0, 80, 0), 0.25f)));
}

TEST_F(TweenMove, TwoAddsOnOneObjectBothWriteAndTheLaterEndWins) {
    Begin(0.25f);
    Transform& t = Make().transform();
    Plindo::PositionAdd(t, {1, 0, 0}, 0.5f);  // base 0, ends at 1
    Plindo::PositionAdd(t, {0, 2, 0}, 1);     // base (0.5, 0, 0), ends at (0.5, 2, 0)
    Frame();
    EXPECT_VEC3_NEAR(t.position(), 0.5f, 1, 0);  // both wrote; the second wrote last
    Frames(4);
    EXPECT_VEC3_NEAR(t.position(), 0.5f, 2, 0);
}

TEST_F(TweenMove, SpinOfMinus6000DegreesEnds120DegreesFurtherTurningPositively) {
    Begin(0.125f);
    Transform& t = Make().transform();
    const Rotation start = Rotation::Euler(0, 30, 0);
    t.SetLocalRotation(start);
    Plindo::LocalEulerAdd(t, {0, -6000, 0}, 0.5f);
    Frame();  // half way
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 90, 0), 0.5f));
    Frames(3);
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(0, 150, 0)));
}

TEST_F(TweenMove, LocalEulerAddTurnsAboutTheParentAxes) {
    Begin(0.25f);
    Transform& t = Make().transform();
    const Rotation start = Rotation::Euler(0, 90, 0);
    t.SetLocalRotation(start);
    Plindo::LocalEulerAdd(t, {10, 0, 0}, 0.25f);
    Frame();
    EXPECT_TRUE(SameOrientation(t.localRotation(), Rotation::Euler(10, 0, 0) * start));
    EXPECT_FALSE(SameOrientation(t.localRotation(), start * Rotation::Euler(10, 0, 0)));
}

TEST_F(TweenMove, ScaleTo0DeactivatesAfterTheCallersAction) {
    struct Case {
        bool disableObject;
        bool activeAfter;
    };
    Begin(0.25f);
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.disableObject);
        pr::GameObject& o = Make();
        std::vector<bool> activeInAction;
        Plindo::ScaleTo0(o.transform(), 0.25f, 0, c.disableObject,
                         [&] { activeInAction.push_back(o.activeSelf()); });
        Frames(2);
        EXPECT_EQ(activeInAction, std::vector<bool>{true});
        EXPECT_EQ(o.activeSelf(), c.activeAfter);
        EXPECT_VEC3_NEAR(o.transform().localScale(), 0.001f, 0.001f, 0.001f);
    }
}

TEST_F(TweenMove, ScaleTo0WithoutActionStillDeactivates) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    Plindo::ScaleTo0(o.transform(), 0);
    Frame();
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(TweenMove, CompletionMayChainANewTweenFromTheLastValue) {
    Begin(0.25f);
    Transform& t = Make().transform();
    std::vector<float> starts;
    std::function<void()> again = [&] {
        starts.push_back(t.localPosition().x);
        if (starts.size() < 3) Plindo::LocalPositionAdd(t, {1, 0, 0}, 0.5f, 0, again);
    };
    Plindo::LocalPositionAdd(t, {1, 0, 0}, 0.5f, 0, again);
    Frames(12);
    EXPECT_EQ(starts, (std::vector<float>{1, 2, 3}));
    EXPECT_VEC3_NEAR(t.localPosition(), 3, 0, 0);
}

// A tween runs among the current world's routines, which end with that world, and finds its
// target in that world: a target of another world, which may go first, is written nothing.
TEST_F(TweenMove, ATargetOfAnotherWorldIsNotWritten) {
    pr::World other(pr::testing::QuietWorldSettings("tween_other_world"));
    Transform& t = other.CreateObject("elsewhere").transform();
    world->MakeCurrent();
    Begin(0.25f);
    Plindo::LocalPosition(t, {1, 1, 1}, 1, 0, [] {});
    Frames(8);
    EXPECT_VEC3_NEAR(t.localPosition(), 0, 0, 0);
    EXPECT_EQ(Errors(), 0u);
}

// Destroying the target ends the tween at its next step: no write, no action, no error.
TEST_F(TweenMove, DestroyedTargetEndsQuietly) {
    struct Case {
        const char* name;
        std::function<void(Transform&, std::function<void()>)> start;
    };
    const Case cases[] = {
        {"LocalPosition",
         [](Transform& t, auto done) {
             Plindo::LocalPosition(t, {1, 1, 1}, 1, 0, done);
         }},
        {"LocalEulerAdd",
         [](Transform& t, auto done) {
             Plindo::LocalEulerAdd(t, {0, 90, 0}, 1, 0, done);
         }},
        {"Bounce",
         [](Transform& t, auto done) {
             Plindo::Bounce(t, {2, 2, 2}, 0.5f, 0.5f, 0, done);
         }},
        {"Shaking",
         [](Transform& t, auto done) {
             Plindo::Shaking(t, {0, 0, 1}, 10.0f, 2, 1, 0, done);
         }},
        {"ShakingUI", [](Transform& t, auto done) { Plindo::ShakingUI(t, 10, 2, 1, 0, done); }},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        int completions = 0;
        c.start(o.transform(), [&] { ++completions; });
        Frame();
        world->Destroy(o);
        Frames(8);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(world->routines().RunningCount(), 0u);
        EXPECT_EQ(Errors(), 0u);
    }
}

}  // namespace
