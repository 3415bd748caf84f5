// The queue between the game thread and the audio thread: order, capacity, and a real second
// thread that takes items while the first one adds them.

#include "platform/services/audio/spsc_queue.h"

#include <gtest/gtest.h>

#include <thread>

using namespace pr;

TEST(SpscQueue, KeepsOrderAndRefusesWhenFull) {
    SpscQueue<int, 4> q;
    int v = 0;
    EXPECT_FALSE(q.Pop(v));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.Push(i));
    EXPECT_FALSE(q.Push(99));
    EXPECT_EQ(q.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(q.Pop(v));
        EXPECT_EQ(v, i);
    }
    EXPECT_TRUE(q.Push(5));  // wraps around
    ASSERT_TRUE(q.Pop(v));
    EXPECT_EQ(v, 5);
}

TEST(SpscQueue, TwoThreadsPassEveryItemOnceInOrder) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the WebAssembly build has no threads";
#endif
    SpscQueue<int, 64> q;
    constexpr int kItems = 200000;
    std::thread consumer([&] {
        int expected = 0, v = 0;
        while (expected < kItems)
            if (q.Pop(v)) {
                ASSERT_EQ(v, expected);
                ++expected;
            }
    });
    for (int i = 0; i < kItems;)
        if (q.Push(i)) ++i;
    consumer.join();
    EXPECT_EQ(q.size(), 0u);
}
