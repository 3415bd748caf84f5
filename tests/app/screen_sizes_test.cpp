// The level at the window sizes docs/rendering.md lists, in the points the window backend gives
// them (the portrait reference fitted into the window): at every rest of the level the HUD's
// elements lie apart and inside the screen, and a tool waiting for its turn, the bike and its
// lift are out of the camera's view while the camera is on the work plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/level_runner.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"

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
        ExpectHudLaidOut("pull hint");
        std::string taps;
        for (int i = 0; i < 10; ++i)
            taps += "tap " + std::to_string(screen.width / 2) + " " +
                    std::to_string(screen.height / 2) + "\n";
        Play(taps + "until active step1 2\nauto clean\n");
        ExpectHudLaidOut("tools bar");
        // The brush has been out since cleaning began; it waits for the strip tool.
        for (const char* name : {"brush", "BikeLift", "Bike"}) ExpectOutOfView(name, "tools bar");
        Play("click btnToolsRip\nuntil active arrowTouchHandUpDown 5\nwait 0.5\n");
        ExpectHudLaidOut("stripping");
        // Two strokes up and down: four stroke ends.
        const std::string strokes = "press " + std::to_string(screen.width / 2) + " " +
                                    std::to_string(screen.height * 3 / 10) +
                                    "\ndrag 0 8 70\ndrag 0 -8 70\ndrag 0 8 70\ndrag 0 -8 70\n";
        Play(strokes + "release\nuntil active step2 5\nclick btnToolKnife\n");
        ExpectOutOfView("knife", "knife picked");
        Play("until active arrowTouchHandDown 5\nwait 0.5\n");
        ExpectHudLaidOut("cutting");
        const std::string stroke = "press " + std::to_string(screen.width / 2) + " " +
                                   std::to_string(screen.height * 4 / 5) +
                                   "\ndrag 0 -8 80\nrelease\n";
        Play(stroke + "until active step3 10\n");
        Play("until active arrowTouchHandDown 5\nwait 0.5\n");
        ExpectHudLaidOut("peel armed");
        Play("auto peel\nauto paint\nuntil active buttonCompleted 5\nwait 0.5\n");
        ExpectHudLaidOut("completed");
        ExpectOutOfView("brush", "completed");
        if (HasFailure()) return;  // one size's story is enough to read
    }
}

}  // namespace
}  // namespace pr::app
