// Delayed actions: their timing, and their dying with the component that hosts them.

#include "util/delay_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/core/log.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace {

struct Host : pr::Component {};

class DelayInvoke : public ::testing::Test {
  protected:
    void SetUp() override {
        pr::WorldSettings s = pr::testing::QuietWorldSettings("delay_test");
        world = std::make_unique<pr::World>(s);
        world->types().Register<Host>("Host");
        logs = std::make_unique<pr::LogCapture>(world->log());
        host = &world->CreateObject("host").AddComponent<Host>();
        world->Step(0.25f);
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    // Frames stepped until `ran` turns true, or -1 after `limit` frames.
    int FramesUntil(const bool& ran, int limit = 20) {
        for (int f = 1; f <= limit; ++f) {
            world->Step(0.25f);
            if (ran) return f;
        }
        return -1;
    }

    std::unique_ptr<pr::World> world;
    std::unique_ptr<pr::LogCapture> logs;
    Host* host = nullptr;
};

TEST_F(DelayInvoke, RunsOnceAfterItsTime) {
    struct Case {
        float time;
        int frame;  // frames after the call, at 0.25 s a frame
    };
    for (const Case c : {Case{1.5f, 6}, Case{0.25f, 1}, Case{0, 1}, Case{0.3f, 2}}) {
        SCOPED_TRACE(c.time);
        int runs = 0;
        bool ran = false;
        DelayExtensions::Invoke(
            *host, [&] { ++runs, ran = true; }, c.time);
        EXPECT_FALSE(ran);
        EXPECT_EQ(FramesUntil(ran), c.frame);
        for (int i = 0; i < 8; ++i) world->Step(0.25f);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(DelayInvoke, PendingCallsRunIndependently) {
    std::vector<std::string> order;
    DelayExtensions::Invoke(
        *host, [&] { order.push_back("late"); }, 1);
    DelayExtensions::Invoke(
        *host, [&] { order.push_back("early"); }, 0.5f);
    DelayExtensions::Invoke(
        *host, [&] { order.push_back("also late"); }, 1);
    for (int i = 0; i < 6; ++i) world->Step(0.25f);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "early");
}

// The wait lives on the caller's component: whatever ends its routines ends the wait.
TEST_F(DelayInvoke, DiesWithItsHost) {
    struct Case {
        const char* name;
        std::function<void(pr::World&, Host&)> end;
    };
    const Case cases[] = {
        {"object deactivated", [](pr::World&, Host& h) { h.gameObject().SetActive(false); }},
        {"object destroyed", [](pr::World& w, Host& h) { w.Destroy(h.gameObject()); }},
        {"component destroyed", [](pr::World& w, Host& h) { w.Destroy(h); }},
        {"routines stopped", [](pr::World&, Host& h) { h.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host& h = world->CreateObject("h").AddComponent<Host>();
        bool ran = false;
        DelayExtensions::Invoke(
            h, [&] { ran = true; }, 1.5f);
        for (int i = 0; i < 4; ++i) world->Step(0.25f);  // 1 s
        c.end(*world, h);
        if (pr::GameObject* o = world->Find("h")) {
            if (!o->activeSelf()) {
                for (int i = 0; i < 4; ++i) world->Step(0.25f);
                o->SetActive(true);  // coming back does not revive the wait
            }
        }
        EXPECT_EQ(FramesUntil(ran, 8), -1);
        if (pr::GameObject* o = world->Find("h")) world->Destroy(*o);
        world->Step(0.25f);
    }
}

TEST_F(DelayInvoke, MissingActionIsAnErrorWhenTheWaitEnds) {
    DelayExtensions::Invoke(*host, {}, 0.5f);
    world->Step(0.25f);
    EXPECT_EQ(logs->Count(pr::LogLevel::Error), 0u);
    world->Step(0.25f);
    EXPECT_EQ(logs->Count(pr::LogLevel::Error), 1u);
}

}  // namespace
