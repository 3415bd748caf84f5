// The level at the window sizes docs/rendering.md lists, in the points the window backend gives
// them (the portrait reference fitted into the window): at every rest of the level, and all
// through the hints' loops, the HUD's elements lie apart and inside the screen (the paint's
// target with them), and a tool waiting for its turn, the bike and its
// lift are out of the camera's view while the camera is on the work plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_stack.h"
#include "game_window.h"
#include "level_runner.h"
#include "platform/backend/sdl_gl_backend.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/services/graphics/picture.h"

namespace pr::app {
namespace {

struct WindowSize {
    int width, height;
};

// Portrait phones, the default window, landscape windows and fullscreen on usual monitors
// (16:9, 16:10, 4:3, 21:9 and 32:9).
constexpr WindowSize kSizes[] = {{540, 960},  {270, 480},  {1080, 1920}, {1080, 2400},
                                 {960, 540},  {1280, 720}, {1920, 1080}, {2560, 1440},
                                 {1280, 800}, {1024, 768}, {3440, 1440}, {5120, 1440}};

// What the window backend does with a drawable of that many pixels.
WindowSize PointsOf(WindowSize px) {
    const float scale = std::min(float(px.width) / 540.0f, float(px.height) / 960.0f);
    return {int(std::lround(float(px.width) / scale)), int(std::lround(float(px.height) / scale))};
}

struct Box {
    Vector2 min, max;
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    Box Union(const Box& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    // Within the other but for half a point each way.
    bool Inside(const Box& o) const {
        return min.x >= o.min.x - 0.5f && min.y >= o.min.y - 0.5f && max.x <= o.max.x + 0.5f &&
               max.y <= o.max.y + 0.5f;
    }
    // Shared area beyond half a point each way: edges that touch do not overlap.
    bool Overlaps(const Box& o) const {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 0.5f &&
               std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 0.5f;
    }
    std::string Text() const {
        char t[96];
        std::snprintf(t, sizeof t, "[%.1f %.1f .. %.1f %.1f]", double(min.x), double(min.y),
                      double(max.x), double(max.y));
        return t;
    }
};

// What an element draws: its own picture or text and those of its active children.
Box Drawn(const GameObject& o) {
    Box box{};
    const UIRect* rect = o.GetComponent<UIRect>();
    if (rect && (o.GetComponent<Image>() || o.GetComponent<Text>())) {
        const UIRect::Rect r = rect->CanvasRect();
        box = {r.min, r.min + r.size};
    }
    for (size_t i = 0; i < o.children().size(); ++i)
        if (const GameObject* c = o.Child(i); c && c->activeSelf()) box = box.Union(Drawn(*c));
    return box;
}

// Which side of the view a point is on: 0 inside, else the plane it is beyond.
enum Side { kInside, kBehind, kLeft, kRight, kBelow, kAbove };
Side SideOf(const Camera& cam, Vector3 p, WindowSize screen) {
    const Vector3 s = cam.WorldToScreenPoint(p);
    if (s.z <= cam.nearClip) return kBehind;
    if (s.x < 0) return kLeft;
    if (s.x > float(screen.width)) return kRight;
    if (s.y < 0) return kBelow;
    if (s.y > float(screen.height)) return kAbove;
    return kInside;
}

void CountSides(const GameObject& o, const Camera& cam, WindowSize screen, int* sides,
                int& points) {
    if (!o.activeInHierarchy()) return;
    if (const MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->mesh)
        for (const Vector3& v : r->mesh->positions) {
            ++sides[SideOf(cam, r->transform().TransformPoint(v), screen)];
            ++points;
        }
    for (size_t i = 0; i < o.children().size(); ++i)
        if (const GameObject* c = o.Child(i)) CountSides(*c, cam, screen, sides, points);
}

class ScreenSizes : public game::testing::LevelRunner {
  protected:
    void Start(WindowSize px) {
        screen = PointsOf(px);
        LevelRunner::Start(screen.width, screen.height);
    }

    // Every element of the HUD that shows on the screen lies wholly on it, clear of every other.
    void ExpectHudLaidOut(const std::string& moment) {
        SCOPED_TRACE(moment);
        GameObject& canvasObject = Get("Canvas");
        const Vector2 size = canvasObject.GetComponent<Canvas>()->size();
        const Box canvas{size * -0.5f, size * 0.5f};
        struct Shown {
            std::string name;
            Box box;
        };
        std::vector<Shown> shown;
        for (size_t i = 0; i < canvasObject.children().size(); ++i) {
            const GameObject* o = canvasObject.Child(i);
            if (!o || !o->activeSelf()) continue;
            const Box box = Drawn(*o);
            if (box.Empty() || !box.Overlaps(canvas)) continue;  // waiting outside
            EXPECT_TRUE(box.Inside(canvas))
                << o->name() << " " << box.Text() << " leaves the screen " << canvas.Text();
            shown.push_back({o->name(), box});
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].box.Overlaps(shown[b].box))
                    << shown[a].name << " " << shown[a].box.Text() << " overlaps " << shown[b].name
                    << " " << shown[b].box.Text();
    }

    // The same at several moments of a hint's loop (its hand moves through it), 0.2 s apart.
    void ExpectHudLaidOutWhileHinting(const std::string& moment) {
        for (int i = 0; i < 9; ++i) {
            ExpectHudLaidOut(moment + " at " + std::to_string(i * 200) + " ms");
            Play("wait 0.2\n");
        }
    }

    // Every vertex of the object's meshes lies beyond one and the same plane of the view.
    void ExpectOutOfView(const std::string& name, const std::string& moment) {
        SCOPED_TRACE(moment + ", " + name);
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        int sides[6] = {};
        int points = 0;
        CountSides(Object(name), *cam, screen, sides, points);
        ASSERT_GT(points, 0);
        const bool beyondOnePlane =
            std::any_of(sides + 1, sides + 6, [&](int n) { return n == points; });
        EXPECT_TRUE(beyondOnePlane)
            << points << " points: " << sides[kInside] << " in view, " << sides[kBehind]
            << " behind, " << sides[kLeft] << " left, " << sides[kRight] << " right, "
            << sides[kBelow] << " below, " << sides[kAbove] << " above";
    }

    WindowSize screen{};
};

TEST_F(ScreenSizes, TheHudLiesApartOnTheScreenAndWaitingToolsAndTheBikeStayOutOfTheWorkPlanView) {
    for (const WindowSize px : kSizes) {
        SCOPED_TRACE(std::to_string(px.width) + "x" + std::to_string(px.height));
        Start(px);
        Play("until active buttonStart 5\nwait 0.5\n");
        ExpectHudLaidOut("start");
        Play("click buttonStart\nwait 1.5\n");
        ExpectHudLaidOutWhileHinting("pull hint");
        std::string taps;
        for (int i = 0; i < 10; ++i)
            taps += "tap " + std::to_string(screen.width / 2) + " " +
                    std::to_string(screen.height / 2) + "\n";
        Play(taps + "until active step1 2\nauto clean\n");
        ExpectHudLaidOut("tools bar");
        // The brush has been out since cleaning began; it waits for the strip tool.
        for (const char* name : {"brush", "BikeLift", "Bike"}) ExpectOutOfView(name, "tools bar");
        Play("click btnToolsRip\nuntil active arrowTouchHandUpDown 5\nwait 0.5\n");
        ExpectHudLaidOutWhileHinting("stripping");
        // Two strokes up and down: four stroke ends.
        const std::string strokes = "press " + std::to_string(screen.width / 2) + " " +
                                    std::to_string(screen.height * 3 / 10) +
                                    "\ndrag 0 8 70\ndrag 0 -8 70\ndrag 0 8 70\ndrag 0 -8 70\n";
        Play(strokes + "release\nuntil active step2 5\nclick btnToolKnife\n");
        ExpectOutOfView("knife", "knife picked");
        Play("until active arrowTouchHandDown 5\nwait 0.5\n");
        ExpectHudLaidOutWhileHinting("cutting");
        const std::string stroke = "press " + std::to_string(screen.width / 2) + " " +
                                   std::to_string(screen.height * 4 / 5) +
                                   "\ndrag 0 -8 80\nrelease\n";
        Play(stroke + "until active step3 10\n");
        Play("until active arrowTouchHandDown 5\nwait 0.5\n");
        ExpectHudLaidOutWhileHinting("peel armed");
        Play("auto peel\nclick btnToolPaint\nuntil log OnAnimationPaintNewSwipIn 2\nwait 0.4\n");
        ExpectHudLaidOutWhileHinting("paint hint");
        // A swipe that falls short leaves the paint's target on the screen.
        Play("press " + std::to_string(screen.width / 2) + " " + std::to_string(screen.height / 5) +
             "\ndrag 0 " + std::to_string(screen.height / 100) + " 18\nrelease\n");
        ExpectHudLaidOut("paint target");
        // One upward swipe over half the screen's height paints the pipe.
        const std::string paint = "press " + std::to_string(screen.width / 2) + " " +
                                  std::to_string(screen.height / 5) + "\ndrag 0 " +
                                  std::to_string(screen.height / 36) + " 18\nrelease\n";
        Play(paint + "until active buttonCompleted 5\nwait 0.5\n");
        ExpectHudLaidOut("completed");
        ExpectOutOfView("brush", "completed");
        if (HasFailure()) return;  // one size's story is enough to read
    }
}

// What a moment of the level shows: each of the canvas's elements, shown or not, and where it
// draws.
struct HudShot {
    std::vector<std::string> names;
    std::vector<bool> shown;
    std::vector<Box> boxes;
};

HudShot ShotOf(const GameObject& canvas) {
    HudShot shot;
    for (size_t i = 0; i < canvas.children().size(); ++i) {
        const GameObject* o = canvas.Child(i);
        if (!o) continue;
        shot.names.push_back(o->name());
        shot.shown.push_back(o->activeSelf());
        shot.boxes.push_back(Drawn(*o));
    }
    return shot;
}

void ExpectSameHud(const HudShot& resized, const HudShot& fresh) {
    ASSERT_EQ(resized.names, fresh.names);
    for (size_t i = 0; i < fresh.names.size(); ++i) {
        SCOPED_TRACE(fresh.names[i]);
        EXPECT_EQ(resized.shown[i], fresh.shown[i]);
        // Where a hidden element waits shows nowhere (a fresh level leaves some where a slide
        // that outlived their hiding took them).
        if (!fresh.shown[i]) continue;
        const Box &a = resized.boxes[i], &b = fresh.boxes[i];
        if (a.Empty() && b.Empty()) continue;
        EXPECT_TRUE(a.Inside(b) && b.Inside(a)) << a.Text() << " resized, " << b.Text() << " fresh";
    }
}

// A level begun in the default window and resized while the brush strokes shows, a moment
// later, the HUD and the camera's view of a level begun at the new size.
TEST_F(ScreenSizes, AResizeMidLevelLeavesTheHudAndTheViewOfAFreshStartAtTheNewSize) {
    const std::string toStripping =
        "auto pull\nauto clean\nclick btnToolsRip\nuntil active arrowTouchHandUpDown 5\n"
        "wait 0.5\n";
    for (const WindowSize px : kSizes) {
        const WindowSize to = PointsOf(px);
        SCOPED_TRACE(std::to_string(to.width) + "x" + std::to_string(to.height));
        Start({540, 960});
        Play(toStripping);
        world->input().SetScreenSize(to.width, to.height);
        Play("wait 2\n");
        const HudShot resized = ShotOf(Get("Canvas"));
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const float resizedFov = cam->VerticalFieldOfView(cam->aspect());

        Start(px);
        Play(toStripping + "wait 2\n");
        ExpectSameHud(resized, ShotOf(Get("Canvas")));
        cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        EXPECT_NEAR(resizedFov, cam->VerticalFieldOfView(cam->aspect()), 1e-3f);
        if (HasFailure()) return;
    }
}

// The web build has no window to open in its tests (node runs them).
#if PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)

// A window begun at the default size and resized at the start screen and in the middle of the
// level shows, a moment later, the HUD and the picture of a window begun at the new size.
TEST_F(GameWindow, ResizedMidLevelItShowsWhatAFreshStartAtThatSizeShows) {
    struct Moment {
        const char* name;
        std::string before, after;
    };
    const Moment moments[] = {
        {"start", "until active buttonStart 5\n", "wait 1.6\n"},
        {"tools bar", "until active buttonStart 5\nauto pull\nauto clean\n", "wait 1.6\n"},
    };
    for (const WindowSize px : {WindowSize{960, 540}, WindowSize{540, 1200}}) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(px.width) + "x" +
                         std::to_string(px.height));
            Open(540, 960);
            Play(m.before);
            WindowEvent resize;
            resize.kind = WindowEvent::Kind::Resize;
            resize.x = px.width;
            resize.y = px.height;
            ASSERT_TRUE(backend.PushEvent(resize));
            Play(m.after);
            const WindowSize points = PointsOf(px);
            ASSERT_EQ(world->input().screenWidth(), points.width);
            ASSERT_EQ(world->input().screenHeight(), points.height);
            const HudShot resized = ShotOf(Get("Canvas"));
            ReadFrame();
            const std::vector<unsigned char> resizedPixels = pixels;

            Open(px.width, px.height);
            Play(m.before + m.after);
            ExpectSameHud(resized, ShotOf(Get("Canvas")));
            ReadFrame();
            EXPECT_LT(DifferingShare(resizedPixels), 0.002) << "the pictures differ";
            if (HasFailure()) return;
        }
    }
}

#endif  // PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)

}  // namespace
}  // namespace pr::app
