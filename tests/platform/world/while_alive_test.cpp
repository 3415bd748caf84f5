// WhileAlive: a bound member function reaches its component while it lives, and nothing after.

#include "platform/world/while_alive.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
struct Counter : Component {
    int calls = 0;
    float last = 0;
    void Bump() { ++calls; }
    void Take(float v) { last = v; }
};
}  // namespace

TEST(WhileAlive, CallsWhileTheComponentLivesAndDoesNothingAfter) {
    WorldSettings s = pr::testing::QuietWorldSettings("while_alive_test");
    World w(s);
    w.types().Register<Counter>("Counter");
    GameObject& o = w.CreateObject("o");
    Counter& c = o.AddComponent<Counter>();
    std::function<void()> action = WhileAlive(c, &Counter::Bump);
    std::function<void(float)> callback = WhileAlive(c, &Counter::Take);

    action();
    callback(0.5f);
    EXPECT_EQ(c.calls, 1);
    EXPECT_FLOAT_EQ(c.last, 0.5f);

    w.Destroy(o);
    w.Step(0.1f);  // the destruction is flushed; the component's memory is freed
    ASSERT_EQ(w.Find("o"), nullptr);
    action();  // nothing happens (a sanitizer build would see a read of freed memory)
    callback(1.0f);
}
