// Routines: start-up to the first wait, frame and seconds waits, stopping, and host lifetime.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/services/detail/frame_pool.h"
#include "platform/world/world.h"

using namespace pr;

// Only the scheduler makes routine handles: an object or component id is none.
static_assert(!std::is_convertible_v<Handle, RoutineHandle>);
static_assert(!std::is_constructible_v<RoutineHandle, Handle>);

namespace {
struct Host : Component {
    std::vector<std::string> log;  // "<frame>:<what>"
    std::function<Routine(Host&)> onUpdateStart;
    RoutineHandle started;
    bool startedOnce = false;

    void Note(const std::string& what) {
        log.push_back(std::to_string(world().clock().frameCount) + ":" + what);
    }
    void OnUpdate() override {
        if (onUpdateStart && !startedOnce) {
            startedOnce = true;
            Note("before-start");
            started = StartRoutine(onUpdateStart(*this));
            Note("after-start");
        }
    }
};

Routine Stepper(Host& h, int steps) {
    for (int i = 0; i < steps; ++i) {
        h.Note("step" + std::to_string(i));
        co_await NextFrame();
    }
    h.Note("done");
}

Routine Sleeper(Host& h, float seconds) {
    h.Note("sleep");
    co_await WaitSeconds(seconds);
    h.Note("woke@" + std::to_string(Time::time()));
}

Routine Counter(int* count, int steps) {
    for (int i = 0; i < steps; ++i) {
        ++*count;
        co_await NextFrame();
    }
}

// Stepper and Sleeper again as stepped routines: the same notes, the same waits.
struct SteppedStepper final : SteppedRoutineOf<SteppedStepper> {
    Host& h;
    int steps;
    int i = 0;
    SteppedStepper(Host& host, int n) : h(host), steps(n) {}
    Next Step(float) {
        if (i == steps) {
            h.Note("done");
            return kDone;
        }
        h.Note("step" + std::to_string(i++));
        return kNextFrame;
    }
};

struct SteppedSleeper final : SteppedRoutineOf<SteppedSleeper> {
    Host& h;
    float wait;
    bool slept = false;
    SteppedSleeper(Host& host, float s) : h(host), wait(s) {}
    Next Step(float) {
        if (slept) {
            h.Note("woke@" + std::to_string(Time::time()));
            return kDone;
        }
        slept = true;
        h.Note("sleep");
        seconds = wait;
        return kWaitSeconds;
    }
};

Routine MakeStepper(Host& h, int steps, bool stepped) {
    return stepped ? MakeSteppedRoutine<SteppedStepper>(h, steps) : Stepper(h, steps);
}
Routine MakeSleeper(Host& h, float seconds, bool stepped) {
    return stepped ? MakeSteppedRoutine<SteppedSleeper>(h, seconds) : Sleeper(h, seconds);
}

struct RoutineTest : ::testing::Test {
    std::unique_ptr<World> world;
    Host* host = nullptr;
    void SetUp() override {
        world = std::make_unique<World>(pr::testing::QuietWorldSettings("routine_test"));
        world->types().Register<Host>("Host");
        host = &world->CreateObject("host").AddComponent<Host>();
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
};
}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    for (bool stepped : {false, true}) {
        SetUp();
        host->onUpdateStart = [stepped](Host& h) { return MakeStepper(h, 3, stepped); };
        Frames(1);  // start-up frame: OnStart only (Host has none), OnUpdate starts the routine
        Frames(4);
        EXPECT_EQ(host->log, (std::vector<std::string>{"1:before-start", "1:step0", "1:after-start",
                                                       "2:step1", "3:step2", "4:done"}))
            << "stepped " << stepped;
    }
}

TEST_F(RoutineTest, SecondsWaitResumesOnFirstFrameAtOrPastItsEnd) {
    struct Case {
        float wait, dt;
        int expectedFrame;  // the frame on which the routine wakes
    };
    // Started in frame 1 at time dt.
    for (bool stepped : {false, true})
        for (Case c : {Case{0.5f, 0.25f, 3}, Case{0.6f, 0.25f, 4}, Case{0.0f, 0.25f, 2},
                       Case{0.5f, 1.0f / 60.0f, 31}, Case{-1.0f, 0.25f, 2}}) {
            SetUp();
            host->onUpdateStart = [w = c.wait, stepped](Host& h) {
                return MakeSleeper(h, w, stepped);
            };
            Frames(40, c.dt);
            ASSERT_EQ(host->log.size(), 4u) << c.wait;
            const std::string woke = host->log[3];
            EXPECT_EQ(woke.substr(0, woke.find(':')), std::to_string(c.expectedFrame))
                << "wait " << c.wait << " dt " << c.dt << " stepped " << stepped << ": " << woke;
        }
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    RoutineHandle a = host->StartRoutine(Stepper(*host, 100));
    RoutineHandle b = host->StartRoutine(MakeStepper(*host, 100, true));
    EXPECT_TRUE(world->routines().IsRunning(a));
    host->StopRoutine(a);
    EXPECT_FALSE(world->routines().IsRunning(a));
    EXPECT_TRUE(world->routines().IsRunning(b));
    host->StopAllRoutines();
    EXPECT_FALSE(world->routines().IsRunning(b));
    const size_t before = host->log.size();
    Frames(3);
    EXPECT_EQ(host->log.size(), before);
    host->StopRoutine(a);  // stopping twice is harmless
}

TEST_F(RoutineTest, AHostCannotStopAnotherHostsRoutine) {
    Host& other = world->CreateObject("other").AddComponent<Host>();
    const RoutineHandle theirs = other.StartRoutine(Stepper(other, 100));
    host->StopRoutine(theirs);
    EXPECT_TRUE(world->routines().IsRunning(theirs));
    other.StopRoutine(theirs);
    EXPECT_FALSE(world->routines().IsRunning(theirs));
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsSiblings) {
    struct Self {
        static Routine Run(Host& h) {
            h.Note("one");
            co_await NextFrame();
            h.StopAllRoutines();  // includes this one: it ends at its next wait
            h.Note("two");
            co_await NextFrame();
            h.Note("never");
        }
    };
    host->StartRoutine(Self::Run(*host));
    RoutineHandle other = host->StartRoutine(Stepper(*host, 100));
    Frames(4);
    EXPECT_FALSE(world->routines().IsRunning(other));
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "1:two"), 1);
    for (const auto& l : host->log) EXPECT_EQ(l.find("never"), std::string::npos);
}

// A stepped routine that stops every routine of its host, itself included, from inside a step;
// one that throws; one that is never started. Each ends once, its record freed (the sanitizer
// build reports a leak or a second free).
TEST_F(RoutineTest, SteppedRoutinesStopThemselvesFailAndEndOnce) {
    struct StopAll final : SteppedRoutineOf<StopAll> {
        Host& h;
        explicit StopAll(Host& host) : h(host) {}
        Next Step(float) {
            h.Note("stop");
            h.StopAllRoutines();
            return kNextFrame;
        }
    };
    struct Throws final : SteppedRoutineOf<Throws> {
        Next Step(float) { throw std::runtime_error("no target"); }
    };
    RoutineHandle sibling = host->StartRoutine(Stepper(*host, 100));
    Frames(1);
    host->StartRoutine(MakeSteppedRoutine<StopAll>(*host));
    EXPECT_FALSE(world->routines().IsRunning(sibling));
    EXPECT_EQ(world->routines().RunningCount(), 0u);

    LogCapture log(world->log());
    const RoutineHandle failed = host->StartRoutine(MakeSteppedRoutine<Throws>());
    EXPECT_FALSE(world->routines().IsRunning(failed));
    EXPECT_TRUE(log.Contains("Routine on 'host' failed: no target", LogLevel::Error));
    Routine neverStarted = MakeSteppedRoutine<SteppedStepper>(*host, 3);
    Frames(3);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "1:stop"), 1);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutinesForGood) {
    RoutineHandle h = host->StartRoutine(Stepper(*host, 100));
    Frames(2);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(world->routines().IsRunning(h));
    const size_t before = host->log.size();
    host->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(host->log.size(), before);
}

TEST_F(RoutineTest, DestroyingTargetsAndHostsWhileRoutinesWaitIsSafe) {
    struct Watcher {
        static Routine Watch(Ref<GameObject> target, bool* sawEmpty) {
            for (;;) {
                if (!target) {
                    *sawEmpty = true;
                    co_return;
                }
                co_await NextFrame();
            }
        }
        static Routine Touch(Ref<GameObject> target) {
            for (;;) {
                target->SetActive(true);  // throws once target is gone: logged, routine ends
                co_await NextFrame();
            }
        }
    };
    GameObject& target = world->CreateObject("target");
    bool sawEmpty = false;
    host->StartRoutine(Watcher::Watch(Ref<GameObject>(target), &sawEmpty));
    host->StartRoutine(Watcher::Touch(Ref<GameObject>(target)));
    // The target's own routine, waiting when its object goes.
    auto& own = target.AddComponent<Host>();
    own.StartRoutine(Sleeper(own, 10));
    LogCapture log(world->log());
    Frames(1);
    world->Destroy(target);
    Frames(3);
    EXPECT_TRUE(sawEmpty);
    EXPECT_TRUE(log.Contains("this id is orphaned", LogLevel::Error));
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    // Destroying the host with routines waiting.
    host->StartRoutine(Sleeper(*host, 5));
    world->Destroy(host->gameObject());
    Frames(30);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefused) {
    host->gameObject().SetActive(false);
    LogCapture log(world->log());
    const RoutineHandle h = host->StartRoutine(Stepper(*host, 3));
    EXPECT_FALSE(world->routines().IsRunning(h));
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, AHandleOfAnotherWorldStopsNothing) {
    const RoutineHandle first = host->StartRoutine(Stepper(*host, 100));
    World second(pr::testing::QuietWorldSettings("routine_test_second"));
    second.types().Register<Host>("Host");
    Host& other = second.CreateObject("host").AddComponent<Host>();
    const RoutineHandle mine = other.StartRoutine(Stepper(other, 100));

    other.StopRoutine(first);
    EXPECT_TRUE(second.routines().IsRunning(mine));
    EXPECT_FALSE(second.routines().IsRunning(first));
    EXPECT_TRUE(world->routines().IsRunning(first));
}

// Frames come from the pool of the world that is current when they are made; that pool stays
// until its last frame has gone, whichever world runs the routine and whenever it ends.
TEST_F(RoutineTest, AFrameOutlivesTheWorldItWasMadeIn) {
    int count = 0;
    Routine made = Counter(&count, 3);
    Routine neverStarted = Counter(&count, 3);
    world.reset();
    Routine madeWithoutAWorld = Counter(&count, 3);
    World second(pr::testing::QuietWorldSettings("routine_test_second"));
    second.types().Register<Host>("Host");
    Host& other = second.CreateObject("host").AddComponent<Host>();
    other.StartRoutine(std::move(made));
    other.StartRoutine(std::move(madeWithoutAWorld));
    for (int i = 0; i < 4; ++i) second.Step(0.25f);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(second.routines().RunningCount(), 0u);
}

// The world's pool gives back the frames of a burst of routines once later frames run few, and
// makes no chunk while the same few keep running.
TEST_F(RoutineTest, TheFramesOfABurstOfRoutinesGoBackToTheHeap) {
    int count = 0;
    for (int i = 0; i < 20000; ++i) host->StartRoutine(Counter(&count, 2));
    for (int i = 0; i < 20; ++i) host->StartRoutine(MakeStepper(*host, 1 << 30, i % 2 == 0));
    const detail::FramePool& pool = world->routines().framePool();
    const size_t burst = pool.chunkCount();
    Frames(3 * detail::FramePool::kTrimFrames);
    EXPECT_EQ(count, 40000);
    EXPECT_EQ(world->routines().RunningCount(), 20u);
    EXPECT_LE(pool.chunkCount(), 4u) << "of " << burst;
    const size_t taken = pool.chunksAllocated();
    Frames(3 * detail::FramePool::kTrimFrames);
    EXPECT_EQ(pool.chunksAllocated(), taken);
}

// After a burst, the pass walks only the slots up to the last routine still running, and a
// handle of a burst routine names nothing once its slot has gone and been made anew.
TEST_F(RoutineTest, AfterABurstThePassKeepsToTheSlotsInUse) {
    int count = 0;
    for (int i = 0; i < 20; ++i) host->StartRoutine(MakeStepper(*host, 1 << 30, i % 2 == 0));
    RoutineHandle last;
    for (int i = 0; i < 20000; ++i) last = host->StartRoutine(Counter(&count, 2));
    ASSERT_TRUE(world->routines().IsRunning(last));
    Frames(3 * detail::FramePool::kTrimFrames);
    EXPECT_EQ(world->routines().RunningCount(), 20u);
    EXPECT_EQ(world->routines().SlotCount(), 20u);

    int again = 0;
    for (int i = 0; i < 20000; ++i) host->StartRoutine(Counter(&again, 1 << 30));
    EXPECT_FALSE(world->routines().IsRunning(last));
    host->StopRoutine(last);
    EXPECT_EQ(world->routines().RunningCount(), 20020u);
    Frames(1);
    EXPECT_EQ(again, 40000);
}
