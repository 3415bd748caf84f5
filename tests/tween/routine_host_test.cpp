// The routine host: its hidden object, stopping tweens, and its replacement after a scene load.

#include "tween/routine_host.h"

#include <memory>
#include <vector>

#include "platform/components/widgets.h"
#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using tween_test::TweenWorld;

namespace {

pr::Routine Forever() {
    for (;;) co_await pr::NextFrame();
}

using TweenHost = TweenWorld;

TEST_F(TweenHost, FirstUseCreatesOneHiddenHost) {
    Begin(0.25f);
    EXPECT_EQ(world->Find(RoutineHost::kObjectName), nullptr);
    RoutineHost::StopAll();  // creates the host, stops nothing
    pr::GameObject* object = world->Find(RoutineHost::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->hidden());
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(object->keptAcrossLoads());
    EXPECT_TRUE(world->RootObjects(false).empty());
    EXPECT_EQ(&RoutineHost::Instance(), object->GetComponent<RoutineHost>());
    Plindo::Interp([](float) {}, 0, 1, 1);
    std::vector<RoutineHost*> hosts;
    world->FindAll(hosts);
    EXPECT_EQ(hosts.size(), 1u);
}

TEST_F(TweenHost, StoppedTweensKeepTheirLastValueAndNeverComplete) {
    struct Case {
        const char* name;
        bool stopAll;
    };
    for (const Case c : {Case{"StopOne", false}, Case{"StopAll", true}}) {
        SCOPED_TRACE(c.name);
        Begin(0.25f);
        pr::Transform& a = Make().transform();
        pr::Transform& b = Make().transform();
        int completions = 0;
        const auto done = [&] { ++completions; };
        const pr::RoutineHandle ha = Plindo::LocalPosition(a, {4, 0, 0}, 1, 0, done);
        Plindo::LocalPosition(b, {4, 0, 0}, 1, 0, done);
        Frame();
        if (c.stopAll)
            RoutineHost::StopAll();
        else
            RoutineHost::StopOne(ha);
        Frames(6);
        EXPECT_EQ(completions, c.stopAll ? 0 : 1);
        EXPECT_VEC3_NEAR(a.localPosition(), 2, 0, 0);
        EXPECT_VEC3_NEAR(b.localPosition(), c.stopAll ? 2.0f : 4.0f, 0, 0);
    }
}

// What a tween would do at its end (deactivate, hand over a material) is part of its completion.
TEST_F(TweenHost, StoppedTweensSkipTheirEndEffects) {
    Begin(0.25f);
    pr::GameObject& shrinking = Make("shrinking");
    const pr::RoutineHandle scale = Plindo::ScaleTo0(shrinking.transform(), 0.5f);
    pr::GameObject& painted = Make("painted");
    pr::Image& image = painted.AddComponent<pr::Image>();
    auto gradient = std::make_shared<pr::Gradient>();
    const pr::RoutineHandle paint = Plindo::GradientImageUI(painted.transform(), gradient);
    Frame();
    RoutineHost::StopOne(scale);
    RoutineHost::StopOne(paint);
    Frames(4);
    EXPECT_TRUE(shrinking.activeSelf());
    EXPECT_EQ(image.material, nullptr);
}

TEST_F(TweenHost, StopDuringTheDelayWritesNothing) {
    Begin(0.25f);
    pr::Transform& t = Make().transform();
    const pr::RoutineHandle h = Plindo::LocalPosition(t, {4, 0, 0}, 1, 1);
    Frame();
    RoutineHost::StopOne(h);
    Frames(8);
    EXPECT_VEC3_NEAR(t.localPosition(), 0, 0, 0);
}

TEST_F(TweenHost, StopOneOfANullOrFinishedHandleDoesNothing) {
    Begin(0.25f);
    pr::Transform& t = Make().transform();
    const pr::RoutineHandle finished = Plindo::LocalPosition(t, {1, 0, 0}, 0);
    Frame();
    Plindo::LocalPosition(t, {2, 0, 0}, 1);
    RoutineHost::StopOne(finished);
    RoutineHost::StopOne({});
    EXPECT_EQ(world->routines().RunningCount(), 1u);
}

// StopOne reaches the tweens of the host, never a routine that another component runs.
TEST_F(TweenHost, StopOneLeavesOtherComponentsRoutinesRunning) {
    Begin(0.25f);
    pr::Transform& t = Make().transform();
    Plindo::LocalPosition(t, {1, 0, 0}, 1);  // the host exists
    pr::Image& other = Make("other").AddComponent<pr::Image>();
    const pr::RoutineHandle theirs = other.StartRoutine(Forever());
    RoutineHost::StopOne(theirs);
    EXPECT_TRUE(world->routines().IsRunning(theirs));
}

TEST_F(TweenHost, SceneLoadEndsTweensAndTheNextCallMakesANewHost) {
    UseTwoScenes();
    world->LoadScene(0);
    Begin(0.25f);
    pr::Transform& kept = Make("kept").transform();
    world->KeepAcrossLoads(kept.gameObject());
    int completions = 0;
    Plindo::LocalPosition(kept, {4, 0, 0}, 1, 0, [&] { ++completions; });
    const pr::Handle oldHost = RoutineHost::Instance().handle();
    world->LoadScene(1);
    Frames(6);
    EXPECT_EQ(completions, 0);
    EXPECT_VEC3_NEAR(kept.localPosition(), 1, 0, 0);
    EXPECT_EQ(world->ResolveComponent(oldHost), nullptr);

    Plindo::LocalPosition(kept, {0, 0, 0}, 0.25f, 0, [&] { ++completions; });
    EXPECT_NE(RoutineHost::Instance().handle(), oldHost);
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenHost, DestroyedHostIsReplaced) {
    Begin(0.25f);
    RoutineHost& first = RoutineHost::Instance();
    const pr::Handle firstHandle = first.handle();
    world->Destroy(first.gameObject());
    Frame();
    EXPECT_NE(RoutineHost::Instance().handle(), firstHandle);
}

TEST_F(TweenHost, AHostMadeByOtherMeansIsTheOneUsed) {
    Begin(0.25f);
    RoutineHost::Instance();
    RoutineHost& placed = Make("placed").AddComponent<RoutineHost>();
    EXPECT_EQ(&RoutineHost::Instance(), &placed);
}

// Ids of a host from an earlier world must not be taken for a component of this one.
TEST_F(TweenHost, EachWorldGetsItsOwnHost) {
    Begin(0.25f);
    RoutineHost::Instance();
    MakeWorld();
    pr::GameObject& other = Make("other");
    other.AddComponent<pr::Image>();
    RoutineHost& host = RoutineHost::Instance();
    EXPECT_EQ(&host.world(), world.get());
    EXPECT_EQ(host.gameObject().name(), RoutineHost::kObjectName);
}

}  // namespace
