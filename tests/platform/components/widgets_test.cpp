// UI widgets: which press becomes a click, bindings by method name, canvas and rectangle
// geometry, the slider.

#include "platform/components/widgets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/scene_world.h"

using namespace pr;
using pr::testing::SceneWorld;

namespace {

// Target for the bindings in the scenes below. Methods leave what they were given in a field, so a
// test can tell after a click which method ran and with which argument. Hit and Add both raise
// hits: by one, or by the bound argument.
class Clicked : public Component {
  public:
    int hits = 0;
    float scale = 0;
    std::string name;
    bool on = false;
    void Hit() { ++hits; }
    void Add(int n) { hits += n; }
    void Scale(float f) { scale = f; }
    void Name(const std::string& s) { name = s; }
    void Switch(bool b) { on = b; }
};

// SetUp calls this before every UiTest, so the static flag lets the first call register the class
// and makes the later ones return at once.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The strings given here are the ones a scene uses: "Clicked" as a component type, the others
    // as the "method" of a binding. A renamed one has to change in the scenes too.
    pr::testing::SceneTypes()
        .Register<Clicked>("Clicked")
        .Method("Hit", &Clicked::Hit)
        .Method("Add", &Clicked::Add)
        .Method("Scale", &Clicked::Scale)
        .Method("Name", &Clicked::Name)
        .Method("Switch", &Clicked::Switch);
}

// On an 800 x 600 screen the canvas centre is the screen point (400, 300).
const char* kButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Start", "transform": {"position": [0, 0, 0]},
     "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 100]}}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "UIRect"}, {"type": "Text"}]}]},
    {"name": "Off", "transform": {"position": [0, 200, 0]},
     "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 100]}},
                    {"type": "Button", "fields": {"interactable": false}}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Hidden", "transform": {"position": [0, -200, 0]},
       "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 100]}}, {"type": "Button"}]}]},
    {"name": "Under", "transform": {"position": [250, 0, 0]},
     "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 100]}}, {"type": "Button"}]},
    {"name": "Locked", "transform": {"position": [300, 0, 0]},
     "components": [{"type": "UIRect", "fields": {"sizeDelta": [200, 100]}},
                    {"type": "Button", "fields": {"interactable": false}}]}
  ]}]})";

// Loads the button scene anew for each test and drives it with Press and Release. A listener
// counts the clicks by button name.
struct UiTest : ::testing::Test {
    void SetUp() override {
        // The button scene has no Clicked in it, but the binding tests load scenes of their own
        // that do, so the type has to be known before a test body runs.
        RegisterTestTypes();
        w.Load(kButtons);
        // The disabled and the hidden button get a listener as well, so a click that wrongly
        // reaches one of them shows up in the counts.
        for (const char* name : {"Start", "Off", "Panel/Hidden", "Under", "Locked"})
            w.Get<Button>(std::string("Canvas/") + name).onClick.AddListener([this, name] {
                // The name is captured by value. It points at a string literal, so it stays valid
                // after the loop. The first click creates the entry; a button never clicked has
                // none.
                ++clicks[name];
            });
    }
    // The step after the input change is what lets the widgets see the press.
    void Press(Vector2 at) {
        w.world->input().SetPointer(at);
        w.world->input().SetButton(0, true);
        w.Step();
    }
    // The pointer moves in the same step in which the button goes up, so the release is judged at
    // the new place, with no step spent holding the button there.
    void Release(Vector2 at) {
        w.world->input().SetPointer(at);
        w.world->input().SetButton(0, false);
        w.Step();
    }
    SceneWorld w;
    // Holds an entry only for buttons clicked at least once, so an empty map means no click at
    // all.
    std::map<std::string, int> clicks;
};

// One press and one release in screen coordinates, with the complete click counts they should
// leave.
struct Gesture {
    const char* what;
    Vector2 press, release;
    std::map<std::string, int> expected;
};

// With a UI scale of 1, a canvas point (x, y) lies at screen (400 + x, 300 + y). Start, 200 x 100
// at the centre, covers x 300 to 500 and y 250 to 350. Under covers x 550 to 750 and Locked x 600
// to 800, so x = 700 hits both and the later sibling, Locked, takes the press, while x = 560
// reaches Under alone.
TEST_F(UiTest, ClickNeedsPressAndReleaseOverTheSameActiveInteractableButton) {
    const std::vector<Gesture> cases = {
        {"press and release on the button", {400, 300}, {450, 320}, {{"Start", 1}}},
        {"on its label, a child", {400, 300}, {400, 300}, {{"Start", 1}}},
        {"press starts outside the button", {100, 100}, {400, 300}, {}},
        {"release outside the button", {400, 300}, {100, 100}, {}},
        {"press on one button, release on another", {400, 300}, {400, 500}, {}},
        {"not interactable", {400, 500}, {400, 500}, {}},
        {"inactive parent hides its button", {400, 100}, {400, 100}, {}},
        {"the edge of the rectangle counts", {300, 250}, {500, 350}, {{"Start", 1}}},
        {"a button that is not interactable covers the one below", {700, 300}, {700, 300}, {}},
        {"the uncovered part of the lower button", {560, 300}, {560, 300}, {{"Under", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world and one map, so counts of the previous gesture must go first.
        clicks.clear();
        Press(c.press);
        Release(c.release);
        // Comparing whole maps also proves that no other button was clicked.
        EXPECT_EQ(clicks, c.expected);
    }
}

// Three presses on Start, with something different switched off before each release: the button's
// interactable flag, its object, then the canvas component.
TEST_F(UiTest, ButtonThatChangesBetweenPressAndReleaseDoesNotClick) {
    Button& start = w.Get<Button>("Canvas/Start");
    Press({400, 300});
    start.interactable = false;
    Release({400, 300});
    // Restored only after the release, so that the next press begins on a working button.
    start.interactable = true;
    Press({400, 300});
    w.Get("Canvas/Start").SetActive(false);
    Release({400, 300});
    w.Get("Canvas/Start").SetActive(true);
    Press({400, 300});
    // The canvas object goes off and on again while the press is held, so it is active at the
    // release; the canvas component is then disabled.
    w.Get("Canvas").SetActive(false);
    w.Get("Canvas").SetActive(true);
    w.Get<Canvas>("Canvas").SetEnabled(false);
    Release({400, 300});
    EXPECT_TRUE(clicks.empty());
}

// Target carries two Clicked components and one binding raises both, so a binding reaches each
// component that has the method. The listener reads hits as 1, which shows that the bindings ran
// before it.
TEST_F(UiTest, BindingsCallTheMethodByNameThenTheListeners) {
    SceneWorld s;
    s.Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Clicked"}, {"type": "Clicked"}]},
      {"name": "Gone", "components": [{"type": "Clicked"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "UIRect"},
          {"type": "Button", "onClick": [{"target": "/Target", "method": "Hit"}, {"target": "/Gone", "method": "Hit"}]}]}]}]})");
    std::vector<std::string> order;
    Button& go = s.Get<Button>("Canvas/Go");
    go.onClick.AddListener(
        [&] { order.push_back("listener " + std::to_string(s.Get<Clicked>("Target").hits)); });
    // The target goes after loading, so the binding was accepted with a real target and meets its
    // loss at the click. That adds one error and does not keep the other binding or the listener
    // from running.
    s.world->Destroy(s.Get("Gone"));
    s.Step();
    s.world->input().SetPointer({400, 300});
    s.world->input().SetButton(0, true);
    s.Step();
    s.world->input().SetButton(0, false);
    s.Step();
    std::vector<Clicked*> both;
    s.Get("Target").GetComponents(both);
    EXPECT_EQ(both[0]->hits, 1);
    EXPECT_EQ(both[1]->hits, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"listener 1"}));
    // An assertion, not an expectation, since the next line indexes the first error.
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("destroyed"), std::string::npos);
}

// A binding passes its argument to a method of one argument; an integer suits a float method.
TEST_F(UiTest, BindingsPassTheirArgument) {
    SceneWorld s;
    s.Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Clicked"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "UIRect"},
          {"type": "Button", "onClick": [{"target": "/Target", "method": "Add", "argument": 3},
                                         {"target": "/Target", "method": "Scale", "argument": 2},
                                         {"target": "/Target", "method": "Name", "argument": "two"},
                                         {"target": "/Target", "method": "Switch", "argument": true}]}]}]}]})");
    s.world->input().SetPointer({400, 300});
    s.world->input().SetButton(0, true);
    s.Step();
    s.world->input().SetButton(0, false);
    s.Step();
    // The expected values all differ from the initial 0, 0, empty and false, so each check shows
    // that its binding ran.
    const Clicked& c = s.Get<Clicked>("Target");
    EXPECT_EQ(c.hits, 3);
    EXPECT_FLOAT_EQ(c.scale, 2);
    EXPECT_EQ(c.name, "two");
    EXPECT_TRUE(c.on);
    EXPECT_TRUE(s.errors.empty());
}

// The refusal comes when the scene is queued, before any click. Values are not converted: the text
// "1" is no integer and 0 is not false.
TEST_F(UiTest, ABindingWhoseArgumentDoesNotSuitItsMethodIsRefused) {
    struct Case {
        // A piece of JSON spliced in after the target; the text that follows it closes the binding
        // and the scene.
        const char* binding;
        const char* said;
    };
    const Case cases[] = {
        {R"("method": "Add")", "takes an argument: an integer"},
        {R"("method": "Add", "argument": 1.5)", "expected an integer"},
        {R"("method": "Add", "argument": "1")", "expected an integer"},
        {R"("method": "Name", "argument": 3)", "expected a string"},
        {R"("method": "Switch", "argument": 0)", "expected true or false"},
        {R"("method": "Hit", "argument": 1)", "takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        SceneWorld s;
        std::string error;
        EXPECT_FALSE(s.Queue(std::string(R"({"objects": [
          {"name": "Target", "components": [{"type": "Clicked"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "components": [{"type": "UIRect"},
              {"type": "Button", "onClick": [{"target": "/Target", )") +
                                 c.binding + "}]}]}]}]}",
                             &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        // The error names the place as well: the first binding's argument, even in the case where
        // the argument is missing.
        EXPECT_NE(error.find("/onClick/0/argument"), std::string::npos) << error;
    }
}

TEST(UiGeometry, CanvasIsTheScreenDividedByTheUiScale) {
    SceneWorld w;
    w.Load(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "fields": {"uiScale": 2}}], "children": [
        {"name": "Stretch", "components": [{"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10]}}]},
        {"name": "Box", "transform": {"position": [50, 0, 0], "scale": [2, 2, 1]},
         "components": [{"type": "UIRect", "fields": {"sizeDelta": [40, 20], "pivot": [0, 0]}}],
         "children": [{"name": "Inner", "transform": {"position": [10, 5, 0]},
                       "components": [{"type": "UIRect", "fields": {"sizeDelta": [10, 10]}}]}]}]}]})");
    const Canvas& canvas = w.Get<Canvas>("Canvas");
    EXPECT_FLOAT_EQ(canvas.size().x, 400);
    EXPECT_FLOAT_EQ(canvas.size().y, 300);
    // Canvas coordinates start at the screen's centre: (800 - 400) / 2 = 200. The way back gives
    // 300 + 2 * -150 = 0.
    EXPECT_FLOAT_EQ(canvas.ScreenToCanvas({800, 600}).x, 200);
    EXPECT_FLOAT_EQ(canvas.CanvasToScreen({-200, -150}).y, 0);
    const UIRect& stretch = w.Get<UIRect>("Canvas/Stretch");
    // With anchors at opposite corners, sizeDelta is added to the canvas size: 400 - 20 = 380 and
    // 300 - 10 = 290.
    EXPECT_FLOAT_EQ(stretch.size().x, 380);
    EXPECT_FLOAT_EQ(stretch.size().y, 290);
    // Box: pivot at its lower left, at (50, 0), drawn twice as large.
    const UIRect::Rect box = w.Get<UIRect>("Canvas/Box").CanvasRect();
    EXPECT_FLOAT_EQ(box.min.x, 50);
    EXPECT_FLOAT_EQ(box.size.x, 80);
    // Inner: 10 x 10 around the point (10, 5) of Box's space, which Box scales by 2.
    const UIRect::Rect inner = w.Get<UIRect>("Canvas/Box/Inner").CanvasRect();
    // The centre is at 50 + 2 * 10 = 70, and half the doubled width is 10, so the left edge is at
    // 60.
    EXPECT_FLOAT_EQ(inner.min.x, 50 + 2 * 10 - 10);
    EXPECT_FLOAT_EQ(inner.min.y, 0 + 2 * 5 - 10);
    EXPECT_FLOAT_EQ(inner.size.y, 20);
}

TEST(UiGeometry, AnchoredPositionIsMeasuredFromTheAnchors) {
    SceneWorld w;
    w.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Corner", "components": [{"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 50]}}]}]}]})");
    UIRect& r = w.Get<UIRect>("Canvas/Corner");
    r.SetAnchoredPosition({60, 40});
    // Local positions count from the canvas centre, anchored ones from the anchor, here the lower
    // left corner at (-400, -300). So 60 becomes -340, and the rectangle's own size plays no part.
    EXPECT_FLOAT_EQ(r.localPosition().x, -400 + 60);
    EXPECT_FLOAT_EQ(r.localPosition().y, -300 + 40);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 60);
}

// A new screen size moves what was placed by its anchors with them (a corner button stays in its
// corner), nested ones too; what was placed by its local position stays where it is.
TEST(UiGeometry, AResizedScreenKeepsAnchoredPositions) {
    SceneWorld w;
    w.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Corner", "components": [{"type": "UIRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [72, 72]}}]},
        {"name": "Top", "components": [{"type": "UIRect", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 100], "pivot": [0.5, 1]}}],
         "children": [{"name": "Left", "components": [{"type": "UIRect", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [20, 20]}}]}]},
        {"name": "Free", "transform": {"position": [30, -20, 0]}, "components": [{"type": "UIRect"}]}]}]})");
    UIRect& corner = w.Get<UIRect>("Canvas/Corner");
    UIRect& top = w.Get<UIRect>("Canvas/Top");
    UIRect& left = w.Get<UIRect>("Canvas/Top/Left");
    corner.SetAnchoredPosition({-40, -46});
    top.SetAnchoredPosition({0, 0});
    left.SetAnchoredPosition({15, 0});
    // A step at the old size comes first, so the resize meets a layout that has already run once.
    w.world->Step(1.0f / 60);
    w.world->input().SetScreenSize(600, 800);
    w.world->Step(1.0f / 60);
    // The first element spells out the pair type; the braced ones after it take the same type.
    for (const auto& [rect, at] :
         {std::pair{&corner, Vector2{-40, -46}}, {&top, {0, 0}}, {&left, {15, 0}}}) {
        SCOPED_TRACE(rect->gameObject().name());
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, at.x);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, at.y);
    }
    // The upper right corner moves from (400, 300) to (300, 400), so the local position goes from
    // (360, 254) to (260, 354).
    EXPECT_FLOAT_EQ(corner.localPosition().x, 300 - 40);
    EXPECT_FLOAT_EQ(corner.localPosition().y, 400 - 46);
    // Top stretches to the new width of 600, which puts Left's anchor at x = -300; 15 is its
    // offset and 10 half its width.
    EXPECT_FLOAT_EQ(left.CanvasRect().min.x, -300 + 15 - 10);
    EXPECT_FLOAT_EQ(w.Get<UIRect>("Canvas/Free").localPosition().x, 30);
}

TEST(UiSlider, ValueIsClampedAndStretchesItsFill) {
    SceneWorld w;
    w.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "UIRect"}, {"type": "Slider", "fields": {"minValue": 1, "maxValue": 3, "fillRect": "./Fill#UIRect"}}],
         "children": [{"name": "Fill", "components": [{"type": "UIRect"}]}]}]}]})");
    Slider& s = w.Get<Slider>("Canvas/Bar");
    UIRect& fill = w.Get<UIRect>("Canvas/Bar/Fill");
    // The fill is (value - 1) / (3 - 1) after clamping to 1..3: 1.5 gives 0.25, while 5 is held at
    // 3 and gives 1.
    const struct {
        float set, value, fill;
    } cases[] = {{2, 2, 0.5f}, {5, 3, 1}, {-1, 1, 0}, {1.5f, 1.5f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.value);
        EXPECT_FLOAT_EQ(s.normalizedValue(), c.fill);
        // The slider shows its value by moving the right anchor of the fill; the left one stays at
        // 0.
        EXPECT_FLOAT_EQ(fill.anchorMax.x, c.fill);
        EXPECT_FLOAT_EQ(fill.anchorMin.x, 0);
    }
    s.maxValue = s.minValue;  // an empty range holds its minimum instead of failing
    s.SetValue(9);
    EXPECT_FLOAT_EQ(s.value(), 1);
    // Minimum and maximum are equal here, so a plain division would be 0 / 0, which is not a
    // number in floats.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
}

}  // namespace
