// The GL's own frame times from timer queries, in an offscreen window: results come back in
// order, a frame whose query is still in flight goes untimed without a GL error, and a timer
// shut down measures nothing.

#include "platform/backend/gl/frame_timer.h"

#include <gtest/gtest.h>

#if PR_HAS_SDL_GL

#include "fixtures/offscreen_window.h"
#include "platform/components/renderers.h"

using namespace pr;

TEST(GlFrameTimer, TimesFramesWithoutWaitingAndSkipsWhenAllQueriesAreInFlight) {
    pr::testing::OffscreenWindow win("gl_frame_timer");
    ASSERT_TRUE(win.ok);
    auto& box = win.world->CreateObject("Box").AddComponent<MeshRenderer>();
    box.mesh = MeshBuilder::Box({2, 2, 2});
    GlFrameTimer timer;
    if (!timer.Init()) GTEST_SKIP() << "this GL has no timer queries";
    // More frames than queries, none read back: the later ones go untimed, quietly.
    for (int i = 0; i < 8; ++i) {
        timer.Begin();
        win.world->Step(1.0f / 60);
        win.Draw();
        timer.End();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << i;
    }
    glFinish();
    double ms = -1;
    ASSERT_TRUE(timer.Take(ms));
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 10000);
    EXPECT_FALSE(timer.Take(ms)) << "each result is given once";
    // The queries are free again.
    timer.Begin();
    win.Draw();
    timer.End();
    glFinish();
    EXPECT_TRUE(timer.Take(ms));
    timer.Shutdown();
    EXPECT_FALSE(timer.available());
    timer.Begin();
    timer.End();
    EXPECT_FALSE(timer.Take(ms));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

#endif  // PR_HAS_SDL_GL
