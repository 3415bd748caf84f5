// The tween library and the routine host under load and under hostile completion actions: many
// tweens at once, actions that stop everything, destroy targets or the host, or load a scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/world/game_object.h"
#include "tween/plindo.h"
#include "tween/routine_host.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using tween_test::TweenWorld;

namespace {

pr::Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await pr::NextFrame();
    }
}

using TweenStress = TweenWorld;

// A million tweens of mixed length start in one frame; each writes its values and completes
// exactly once, and the scheduler is empty afterwards.
TEST_F(TweenStress, AMillionTweensStartedInOneFrameAllComplete) {
    constexpr int kCount = 1'000'000;
    Begin(0.25f);
    std::vector<float> values(kCount, -1.0f);
    int completions = 0;
    for (int i = 0; i < kCount; ++i) {
        float& value = values[i];
        const float duration = 0.25f * static_cast<float>(i % 4 + 1);
        Plindo::Interp([&value](float v) { value = v; }, 0, 1, duration, 0,
                       [&completions] { ++completions; });
    }
    EXPECT_EQ(world->routines().RunningCount(), static_cast<size_t>(kCount));
    Frames(6);
    EXPECT_EQ(completions, kCount);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    int wrong = 0;
    for (const float v : values)
        if (v != 1.0f) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Errors(), 0u);
}

// StopAll from inside a completion action ends every other tween, the one completing included,
// without their actions; a tween started afterwards in the same action still runs.
TEST_F(TweenStress, StopAllFromACompletionAction) {
    Begin(0.25f);
    pr::Transform& other = Make("other").transform();
    pr::Transform& later = Make("later").transform();
    int completions = 0;
    int laterDone = 0;
    Plindo::LocalPosition(other, {4, 0, 0}, 2, 0, [&] { ++completions; });
    Plindo::Interp([](float) {}, 0, 1, 0.25f, 0,
                   [&] {
                       ++completions;
                       RoutineHost::StopAll();
                       Plindo::LocalPosition(later, {1, 0, 0}, 0.25f, 0, [&] { ++laterDone; });
                   });
    Frames(12);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(laterDone, 1);
    EXPECT_VEC3_NEAR(later.localPosition(), 1, 0, 0);
    EXPECT_LT(other.localPosition().x, 4.0f);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    EXPECT_EQ(Errors(), 0u);
}

// Several tweens complete in one frame and the first one's action stops them all: the later
// ones never run their actions, and none runs twice.
TEST_F(TweenStress, StopAllInTheFrameManyTweensComplete) {
    Begin(0.25f);
    int completions = 0;
    for (int i = 0; i < 50; ++i)
        Plindo::Interp([](float) {}, 0, 1, 0.25f, 0,
                       [&] {
                           ++completions;
                           RoutineHost::StopAll();
                       });
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

// A completion action that destroys the targets of other running tweens and the host's own
// object: the others end quietly, nothing is logged, and the next tween gets a fresh host.
TEST_F(TweenStress, CompletionActionDestroysOtherTargetsAndTheHost) {
    struct Case {
        const char* name;
        bool destroyHost;
    };
    for (const Case c : {Case{"targets", false}, Case{"targets and host", true}}) {
        SCOPED_TRACE(c.name);
        Begin(0.25f);
        std::vector<pr::GameObject*> victims;
        int victimCompletions = 0;
        for (int i = 0; i < 20; ++i) {
            pr::GameObject& victim = Make("victim" + std::to_string(i));
            victims.push_back(&victim);
            Plindo::LocalPosition(victim.transform(), {4, 0, 0}, 2, 0,
                                  [&] { ++victimCompletions; });
            Plindo::Scale(victim.transform(), {2, 2, 2}, 0.25f * static_cast<float>(i % 3 + 1));
        }
        const pr::Handle oldHost = RoutineHost::Instance().handle();
        bool destroyed = false;
        Plindo::Interp([](float) {}, 0, 1, 0.25f, 0,
                       [&] {
                           for (pr::GameObject* victim : victims) world->Destroy(*victim);
                           if (c.destroyHost) world->Destroy(RoutineHost::Instance().gameObject());
                           destroyed = true;
                       });
        Frames(12);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(victimCompletions, 0);
        EXPECT_EQ(world->routines().RunningCount(), 0u);
        EXPECT_EQ(Errors(), 0u);

        pr::Transform& fresh = Make("fresh").transform();
        int freshDone = 0;
        Plindo::LocalPosition(fresh, {1, 0, 0}, 0.25f, 0, [&] { ++freshDone; });
        EXPECT_EQ(RoutineHost::Instance().handle() == oldHost, !c.destroyHost);
        Frames(2);
        EXPECT_EQ(freshDone, 1);
        world->Destroy(fresh.gameObject());
        Frame();
    }
}

// A completion action that destroys its own target after the tween wrote its end value.
TEST_F(TweenStress, CompletionActionDestroysItsOwnTarget) {
    Begin(0.25f);
    pr::GameObject& self = Make("self");
    int completions = 0;
    Plindo::LocalPosition(self.transform(), {1, 0, 0}, 0.25f, 0, [&] {
        ++completions;
        world->Destroy(self);
    });
    Frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world->Find("self"), nullptr);
    EXPECT_EQ(Errors(), 0u);
}

// A scene load asked for from a completion action happens at the next frame: it ends the other
// tweens without their actions, and tweens started in the new scene run on a new host.
TEST_F(TweenStress, SceneLoadFromACompletionAction) {
    UseTwoScenes();
    world->LoadScene(0);
    Begin(0.25f);
    pr::Transform& a = world->Find("a")->transform();
    int otherCompletions = 0;
    Plindo::LocalPosition(a, {4, 0, 0}, 2, 0, [&] { ++otherCompletions; });
    const pr::Handle oldHost = RoutineHost::Instance().handle();
    Plindo::Interp([](float) {}, 0, 1, 0.25f, 0,
                   [&] {
                       world->LoadScene(1);
                       // Started in the old scene after the load was asked for: ends with it.
                       Plindo::Interp([](float) {}, 0, 1, 2, 0, [&] { ++otherCompletions; });
                   });
    Frames(4);
    EXPECT_EQ(world->activeSceneIndex(), 1);
    EXPECT_NE(world->Find("b"), nullptr);
    EXPECT_EQ(world->ResolveComponent(oldHost), nullptr);
    EXPECT_EQ(world->routines().RunningCount(), 0u);

    pr::Transform& b = world->Find("b")->transform();
    int newDone = 0;
    Plindo::LocalPosition(b, {1, 0, 0}, 0.25f, 0, [&] {
        ++newDone;
        world->LoadScene(0);  // and back again, from the new host's own action
    });
    Frames(4);
    EXPECT_EQ(newDone, 1);
    EXPECT_EQ(world->activeSceneIndex(), 0);
    EXPECT_EQ(otherCompletions, 0);
    EXPECT_EQ(Errors(), 0u);
}

// Handles of routines that ran on a destroyed host never stop what runs on the host that
// replaced it, even when the new routines reuse the old ones' slots.
TEST_F(TweenStress, StaleHandlesNeverStopRoutinesOfANewHost) {
    struct Case {
        const char* name;
        bool sceneLoad;  // the host goes with a scene load, else it is destroyed
    };
    for (const Case c : {Case{"destroyed", false}, Case{"scene load", true}}) {
        SCOPED_TRACE(c.name);
        UseTwoScenes();
        world->LoadScene(0);
        Begin(0.25f);
        std::vector<pr::RoutineHandle> stale;
        for (int i = 0; i < 8; ++i) stale.push_back(Plindo::Interp([](float) {}, 0, 1, 10));
        const pr::Handle oldHost = RoutineHost::Instance().handle();
        if (c.sceneLoad)
            world->LoadScene(1);
        else
            world->Destroy(RoutineHost::Instance().gameObject());
        Frame();
        ASSERT_EQ(world->routines().RunningCount(), 0u);

        std::vector<pr::RoutineHandle> fresh;
        for (int i = 0; i < 8; ++i) fresh.push_back(Plindo::Interp([](float) {}, 0, 1, 10));
        EXPECT_NE(RoutineHost::Instance().handle(), oldHost);
        int steps = 0;
        const pr::RoutineHandle own = RoutineHost::Instance().StartRoutine(Forever(steps));
        for (const pr::RoutineHandle h : stale) {
            RoutineHost::StopOne(h);
            RoutineHost::Instance().StopRoutine(h);
            world->routines().Stop(h);
        }
        Frames(2);
        for (const pr::RoutineHandle h : fresh) EXPECT_TRUE(world->routines().IsRunning(h));
        EXPECT_TRUE(world->routines().IsRunning(own));
        EXPECT_EQ(steps, 3);
        RoutineHost::StopAll();
        EXPECT_EQ(world->routines().RunningCount(), 0u);
    }
}

}  // namespace
