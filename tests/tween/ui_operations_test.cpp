// UI-element tweens: the component tests of the facades and what each one writes.

#include "tween/ui_operations.h"

#include <functional>
#include <memory>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using pr::Rotation;
using pr::Vector2;
using tween_test::SameOrientation;
using tween_test::TweenWorld;

namespace {

class TweenUI : public TweenWorld {};

// Three numbers fit both EulerUI overloads; naming the action picks the one with a start.
const PlindoUtilities::CompletionAction kNone;

// Facades that need a component log one error, start nothing and return no handle without it.
TEST_F(TweenUI, MissingComponentIsLoggedAndNothingStarts) {
    using Start = std::function<pr::RoutineHandle(pr::Transform&)>;
    struct Case {
        const char* name;
        Start start;
        const char* error;
    };
    auto gradient = std::make_shared<pr::Gradient>();
    const Case cases[] = {
        {"PositionUI",
         [](pr::Transform& t) {
             return Plindo::PositionUI(t, Vector2{1, 1}, 1);
         },
         Plindo::kNotUiElement},
        {"PositionUI from",
         [](pr::Transform& t) {
             return Plindo::PositionUI(t, Vector2{0, 0}, Vector2{1, 1}, 1);
         },
         Plindo::kNotUiElement},
        {"PositionAddUI",
         [](pr::Transform& t) {
             return Plindo::PositionAddUI(t, {1, 1, 1}, 1);
         },
         Plindo::kNotUiElement},
        {"EulerUI", [](pr::Transform& t) { return Plindo::EulerUI(t, 30, 1); },
         Plindo::kNotUiElement},
        {"EulerUI from", [](pr::Transform& t) { return Plindo::EulerUI(t, 0, 30, 1, 0, kNone); },
         Plindo::kNotUiElement},
        {"EulerAddUI", [](pr::Transform& t) { return Plindo::EulerAddUI(t, 30, 1); },
         Plindo::kNotUiElement},
        {"FillImageUI", [](pr::Transform& t) { return Plindo::FillImageUI(t, 1); },
         Plindo::kNotImage},
        {"FillImageUI from",
         [](pr::Transform& t) { return Plindo::FillImageUI(t, 0.5f, 1, 1, 0, {}); },
         Plindo::kNotImage},
        {"ColorImageUI",
         [](pr::Transform& t) {
             return Plindo::ColorImageUI(t, pr::Colour{1, 0, 0}, 1);
         },
         Plindo::kNotImage},
        {"ColorImageUI from",
         [](pr::Transform& t) {
             return Plindo::ColorImageUI(t, pr::Colour{}, pr::Colour{1, 0, 0}, 1);
         },
         Plindo::kNotImage},
        {"OpacityImageUI", [](pr::Transform& t) { return Plindo::OpacityImageUI(t, 0, 1); },
         Plindo::kNotImage},
        {"GradientImageUI",
         [gradient](pr::Transform& t) { return Plindo::GradientImageUI(t, gradient); },
         Plindo::kNotImage},
        {"ColorMaterial",
         [](pr::Transform& t) {
             return Plindo::ColorMaterial(t, pr::Colour{1, 0, 0}, 1);
         },
         Plindo::kNoMeshRenderer},
        {"ColorMaterial from",
         [](pr::Transform& t) {
             return Plindo::ColorMaterial(t, pr::Colour{}, pr::Colour{1, 0, 0}, 1);
         },
         Plindo::kNoMeshRenderer},
        {"OpacityMaterial", [](pr::Transform& t) { return Plindo::OpacityMaterial(t, 0, 1); },
         Plindo::kNoMeshRenderer},
    };
    Begin(0.25f);
    pr::GameObject& bare = Make("bare");
    bare.AddComponent<pr::Button>();  // some other component
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs->Clear();
        const size_t running = world->routines().RunningCount();
        EXPECT_TRUE(c.start(bare.transform()).IsNull());
        EXPECT_EQ(world->routines().RunningCount(), running);
        ASSERT_EQ(logs->entries().size(), 1u);
        EXPECT_EQ(logs->entries()[0].level, pr::LogLevel::Error);
        EXPECT_EQ(logs->entries()[0].text, c.error);
    }
}

TEST_F(TweenUI, PositionFacadesMoveTheAnchoredPosition) {
    struct Case {
        const char* name;
        std::function<void(pr::Transform&)> start;
        Vector2 firstStep;
        Vector2 end;
    };
    const Case cases[] = {
        {"PositionUI",
         [](pr::Transform& t) {
             Plindo::PositionUI(t, Vector2{110, 20}, 1);
         },
         {35, 5},
         {110, 20}},
        {"PositionUI from",
         [](pr::Transform& t) {
             Plindo::PositionUI(t, Vector2{0, 0}, Vector2{40, 0}, 1);
         },
         {10, 0},
         {40, 0}},
        {"PositionAddUI drops z",
         [](pr::Transform& t) {
             Plindo::PositionAddUI(t, {10, 20, 99}, 1);
         },
         {12.5f, 5},
         {20, 20}},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        pr::UIRect& rect = o.AddComponent<pr::UIRect>();
        rect.SetAnchoredPosition({10, 0});
        c.start(o.transform());
        EXPECT_NEAR(rect.anchoredPosition().x, c.firstStep.x, 1e-4f);
        EXPECT_NEAR(rect.anchoredPosition().y, c.firstStep.y, 1e-4f);
        Frames(4);
        EXPECT_EQ(rect.anchoredPosition(), c.end);
        EXPECT_NEAR(o.transform().localPosition().z, 0, 1e-6f);
    }
}

TEST_F(TweenUI, EulerFacadesTurnAboutZ) {
    struct Case {
        const char* name;
        std::function<void(pr::Transform&)> start;
        Rotation end;
    };
    const Rotation tilted = Rotation::Euler(0, 0, 50) * Rotation::Euler(20, 0, 0);
    const Case cases[] = {
        {"EulerUI is absolute", [](pr::Transform& t) { Plindo::EulerUI(t, 30, 0.5f); },
         Rotation::Euler(0, 0, 30)},
        {"EulerUI from", [](pr::Transform& t) { Plindo::EulerUI(t, 10, 30, 0.5f, 0, kNone); },
         Rotation::Euler(0, 0, 30)},
        {"EulerAddUI turns further", [](pr::Transform& t) { Plindo::EulerAddUI(t, 30, 0.5f); },
         Rotation::Euler(0, 0, 30) * tilted},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        o.AddComponent<pr::UIRect>();
        o.transform().SetLocalRotation(tilted);
        c.start(o.transform());
        Frames(2);
        EXPECT_TRUE(SameOrientation(o.transform().localRotation(), c.end));
    }
}

TEST_F(TweenUI, EulerUIFromStartsOneStepPastTheGivenAngle) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    o.AddComponent<pr::UIRect>();
    o.transform().SetLocalRotation(Rotation::Euler(0, 0, 80));
    Plindo::EulerUI(o.transform(), 0, 40, 1, 0, kNone);
    EXPECT_TRUE(SameOrientation(o.transform().localRotation(),
                                Rotation::Lerp(Rotation{}, Rotation::Euler(0, 0, 40), 0.25f)));
}

TEST_F(TweenUI, FillImageUIFillsFromZeroToOneByDefault) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    image.fillAmount = 0.7f;
    int completions = 0;
    Plindo::FillImageUI(o.transform(), 1, 0, [&] { ++completions; });
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    Frames(3);
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);

    Plindo::FillImageUI(o.transform(), 0.8f, 0.4f, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(image.fillAmount, 1);  // the start is the caller's, applied at the first step
    Frame();
    EXPECT_FLOAT_EQ(image.fillAmount, 0.6f);
}

TEST_F(TweenUI, ShakingUIWorksOnAnyTransform) {
    Begin(0.05f);
    pr::Transform& t = Make().transform();
    EXPECT_FALSE(Plindo::ShakingUI(t, 10, 1, 0.2f).IsNull());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenUI, DestroyedElementEndsQuietly) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    o.AddComponent<pr::UIRect>();
    pr::Image& image = o.AddComponent<pr::Image>();
    int completions = 0;
    const auto done = [&] { ++completions; };
    Plindo::PositionUI(o.transform(), Vector2{5, 5}, 1, 0, done);
    Plindo::FillImageUI(o.transform(), 1, 0, done);
    Frame();
    world->Destroy(image);
    Frames(6);
    EXPECT_EQ(completions, 1);  // the position tween went on
    world->Destroy(o);
    Plindo::EulerAddUI(Make().transform(), 10, 1);  // needs a rectangle: error, no crash
    EXPECT_EQ(Errors(), 1u);
}

}  // namespace
