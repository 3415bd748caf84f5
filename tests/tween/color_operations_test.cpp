// Colour tweens: which component they colour, opacity, own material instances.

#include "tween/color_operations.h"

#include <functional>
#include <memory>
#include <string>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::Plindo;
using pr::Colour;
using tween_test::TweenWorld;

namespace {

class TweenColour : public TweenWorld {};

void ExpectColour(Colour c, Colour e) {
    EXPECT_NEAR(c.r, e.r, 1e-5f);
    EXPECT_NEAR(c.g, e.g, 1e-5f);
    EXPECT_NEAR(c.b, e.b, 1e-5f);
    EXPECT_NEAR(c.a, e.a, 1e-5f);
}

// The image wins over the sprite renderer, which wins over the text; the others are untouched.
TEST_F(TweenColour, ImageThenSpriteThenTextIsColoured) {
    struct Case {
        const char* name;
        bool image, sprite, text;
        char coloured;  // 'i', 's' or 't'
    };
    const Case cases[] = {
        {"all three", true, true, true, 'i'},        {"image and text", true, false, true, 'i'},
        {"sprite and text", false, true, true, 's'}, {"text alone", false, false, true, 't'},
        {"sprite alone", false, true, false, 's'},
    };
    const Colour before{0.2f, 0.4f, 0.6f, 1};
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        // Added in the reverse order, so that the choice is by kind, not by position.
        pr::Text* text = c.text ? &o.AddComponent<pr::Text>() : nullptr;
        pr::SpriteRenderer* sprite = c.sprite ? &o.AddComponent<pr::SpriteRenderer>() : nullptr;
        pr::Image* image = c.image ? &o.AddComponent<pr::Image>() : nullptr;
        for (Colour* col : {text ? &text->color : nullptr, sprite ? &sprite->color : nullptr,
                            image ? &image->color : nullptr})
            if (col) *col = before;
        Plindo::OpacityImageUI(o.transform(), 0, 0.5f);
        Frames(2);
        const Colour faded{0.2f, 0.4f, 0.6f, 0};
        if (image) ExpectColour(image->color, c.coloured == 'i' ? faded : before);
        if (sprite) ExpectColour(sprite->color, c.coloured == 's' ? faded : before);
        if (text) ExpectColour(text->color, c.coloured == 't' ? faded : before);
    }
}

TEST_F(TweenColour, ColorImageUIStartsFromTheCallOrTheGivenStart) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    image.color = {0, 0, 0, 1};
    Plindo::ColorImageUI(o.transform(), Colour{1, 1, 1, 1}, 1, 0.25f);
    image.color = {1, 0, 0, 1};  // changed during the delay
    Frame();
    ExpectColour(image.color, {0.25f, 0.25f, 0.25f, 1});

    Plindo::ColorImageUI(o.transform(), Colour{0, 0, 1, 1}, Colour{0, 0, 1, 0}, 1);
    ExpectColour(image.color, {0, 0, 1, 0.75f});
}

TEST_F(TweenColour, ChannelsAreNotClampedOnTheirOwn) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::SpriteRenderer& sprite = o.AddComponent<pr::SpriteRenderer>();
    sprite.color = {0, 0, 0, 1};
    Plindo::ColorImageUI(o.transform(), Colour{4, -2, 0, 1}, 1);
    ExpectColour(sprite.color, {1, -0.5f, 0, 1});
    Frames(4);
    ExpectColour(sprite.color, {4, -2, 0, 1});
}

TEST_F(TweenColour, ZeroDurationAppliesTheEndAtOnceAndCompletesNextFrame) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Text& text = o.AddComponent<pr::Text>();
    int completions = 0;
    Plindo::ColorImageUI(o.transform(), Colour{1, 0, 0, 1}, 0, 0, [&] { ++completions; });
    ExpectColour(text.color, {1, 0, 0, 1});
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(completions, 1);
}

// A colour tween built for an image does not move on to the object's other components.
TEST_F(TweenColour, DestroyedColourTargetEndsQuietly) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    pr::Text& text = o.AddComponent<pr::Text>();
    text.color = {0, 0, 0, 1};
    int completions = 0;
    Plindo::ColorImageUI(o.transform(), Colour{1, 1, 1, 1}, 1, 0, [&] { ++completions; });
    world->Destroy(image);
    Frames(6);
    EXPECT_EQ(completions, 0);
    ExpectColour(text.color, {0, 0, 0, 1});
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenColour, MaterialTweensColourTheRenderersOwnInstance) {
    Begin(0.25f);
    auto shared = std::make_shared<pr::Material>();
    shared->SetColor({0.5f, 0.5f, 0.5f, 1});
    pr::GameObject& a = Make("a");
    pr::MeshRenderer& ra = a.AddComponent<pr::MeshRenderer>();
    ra.sharedMaterial = shared;
    pr::GameObject& b = Make("b");
    pr::MeshRenderer& rb = b.AddComponent<pr::MeshRenderer>();
    rb.sharedMaterial = shared;

    Plindo::ColorMaterial(a.transform(), Colour{1, 0, 0, 1}, 0.5f);
    Frames(2);
    ExpectColour(ra.material().color(), {1, 0, 0, 1});
    ExpectColour(shared->color(), {0.5f, 0.5f, 0.5f, 1});
    ExpectColour(rb.materialForDrawing()->color(), {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(TweenColour, MaterialFacadesStartWhereTheyShould) {
    struct Case {
        const char* name;
        std::function<void(pr::Transform&)> start;
        Colour firstStep;
        Colour end;
    };
    // The material starts at (0.2, 0.4, 0.6, 1).
    const Case cases[] = {
        {"ColorMaterial",
         [](pr::Transform& t) {
             Plindo::ColorMaterial(t, Colour{1, 0.4f, 0.6f, 1}, 1);
         },
         {0.4f, 0.4f, 0.6f, 1},
         {1, 0.4f, 0.6f, 1}},
        {"ColorMaterial from",
         [](pr::Transform& t) {
             Plindo::ColorMaterial(t, Colour{0, 0, 0, 0}, Colour{1, 1, 1, 1}, 1);
         },
         {0.25f, 0.25f, 0.25f, 0.25f},
         {1, 1, 1, 1}},
        {"OpacityMaterial keeps the colour",
         [](pr::Transform& t) { Plindo::OpacityMaterial(t, 0, 1); },
         {0.2f, 0.4f, 0.6f, 0.75f},
         {0.2f, 0.4f, 0.6f, 0}},
    };
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        pr::MeshRenderer& r = o.AddComponent<pr::MeshRenderer>();
        r.material().SetColor({0.2f, 0.4f, 0.6f, 1});
        c.start(o.transform());
        ExpectColour(r.material().color(), c.firstStep);
        Frames(4);
        ExpectColour(r.material().color(), c.end);
    }
}

TEST_F(TweenColour, DestroyedRendererEndsTheMaterialTweenQuietly) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::MeshRenderer& r = o.AddComponent<pr::MeshRenderer>();
    int completions = 0;
    Plindo::ColorMaterial(o.transform(), Colour{1, 0, 0, 1}, 1, 0, [&] { ++completions; });
    world->Destroy(r);
    Frames(6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world->routines().RunningCount(), 0u);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
