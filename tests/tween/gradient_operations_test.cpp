// Gradient materials: shaders by type, the six properties, anchors, and the routine's frames.

#include "tween/gradient_operations.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tween/plindo.h"
#include "tween_fixture.h"

using PlindoUtilities::GradientCreator;
using PlindoUtilities::Plindo;
using PlindoUtilities::UI::GradientUI;
using pr::Colour;
using tween_test::TweenWorld;

namespace {

class TweenGradient : public TweenWorld {
  protected:
    static std::shared_ptr<pr::Gradient> ThreeKeys() {
        auto g = std::make_shared<pr::Gradient>();
        g->colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 0.5f}, 0.1f}, {{0, 0, 1, 1}, 1}};
        g->alphaKeys = {{0.2f, 0}, {0.3f, 1}};
        return g;
    }
    static void ExpectGradientMaterial(const pr::Material& m, const std::vector<Colour>& colours,
                                       const std::vector<float>& anchors) {
        EXPECT_EQ(m.GetColorArray("_Colors"), colours);
        EXPECT_EQ(m.GetFloatArray("_ColorAnchors"), anchors);
        EXPECT_EQ(m.GetFloatArray("_Alphas"), (std::vector<float>{1, 1, 1, 1, 1}));
        EXPECT_EQ(m.GetFloatArray("_AlphaAnchors"), (std::vector<float>{0, 0.3f, 0.5f, 0.7f, 1}));
        EXPECT_EQ(m.GetInt("_ColorCount"), static_cast<int>(colours.size()));
        EXPECT_EQ(m.GetInt("_AlphaCount"), 5);
    }
};

TEST_F(TweenGradient, TypeSelectsTheShader) {
    struct Case {
        int type;
        const char* shader;
    };
    const Case cases[] = {{0, "Vessu/Sprites/LinearAlphaGradient"},
                          {1, "Vessu/Sprites/LinearGradient"},
                          {2, "Vessu/Sprites/RadialAlphaGradient"},
                          {3, ""},
                          {-1, ""}};
    const pr::Gradient g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(PlindoUtilities::GradientShaderName(c.type), c.shader);
        auto m =
            Plindo::GradientMaterialCreator(g, static_cast<GradientCreator::GradientType>(c.type));
        ASSERT_NE(m, nullptr);
        if (*c.shader) {
            ASSERT_NE(m->shader, nullptr);
            EXPECT_EQ(m->shader->name, c.shader);
            for (const char* p : {"_Colors", "_ColorAnchors", "_Alphas", "_AlphaAnchors",
                                  "_ColorCount", "_AlphaCount"})
                EXPECT_NE(std::find(m->shader->properties.begin(), m->shader->properties.end(), p),
                          m->shader->properties.end())
                    << p;
        } else {
            EXPECT_EQ(m->shader, nullptr);
        }
        ExpectGradientMaterial(*m, {{1, 1, 1, 1}, {1, 1, 1, 1}}, {0, 1});
    }
    EXPECT_EQ(Plindo::GradientMaterialCreator(g)->shader->name,
              "Vessu/Sprites/LinearAlphaGradient");
}

// Anchors are spread evenly whatever the key times; key alphas travel in the colours only.
TEST_F(TweenGradient, AnchorsAndColoursOfTheKeys) {
    struct Case {
        const char* name;
        std::vector<pr::GradientColourKey> keys;
        std::vector<float> anchors;
    };
    const Case cases[] = {
        {"three keys", ThreeKeys()->colorKeys, {0, 0.5f, 1}},
        {"four keys", {{{}, 0}, {{}, 0.9f}, {{}, 0.95f}, {{}, 1}}, {0, 1.0f / 3, 2.0f / 3, 1}},
        {"one key sits at 0", {{{0.5f, 0.5f, 0.5f, 1}, 0.4f}}, {0}},
        {"no keys", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::Gradient g;
        g.colorKeys = c.keys;
        std::vector<Colour> colours;
        for (const auto& k : c.keys) colours.push_back(k.colour);
        ExpectGradientMaterial(*Plindo::GradientMaterialCreator(g), colours, c.anchors);
    }
}

TEST_F(TweenGradient, CreatorExecuteOnlyWaitsAFrame) {
    Begin(0.25f);
    const pr::Gradient g;
    GradientCreator creator(g);
    RoutineHost::Instance().StartRoutine(creator.Execute());
    EXPECT_EQ(world->routines().RunningCount(), 1u);
    Frame();
    EXPECT_EQ(world->routines().RunningCount(), 0u);
}

TEST_F(TweenGradient, ImageUIAssignsAfterOneFramePerKey) {
    struct Case {
        const char* name;
        float delay;
        int assignedAfterFrames;
    };
    const Case cases[] = {{"no delay", 0, 3}, {"half a second", 0.5f, 5}};
    Begin(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::GameObject& o = Make();
        pr::Image& image = o.AddComponent<pr::Image>();
        int completions = 0;
        Plindo::GradientImageUI(
            o.transform(), ThreeKeys(), c.delay, [&] { ++completions; },
            GradientUI::GradientType::RadialAlpha);
        for (int f = 1; f < c.assignedAfterFrames; ++f) Frame();
        EXPECT_EQ(image.material, nullptr);
        EXPECT_EQ(completions, 0);
        Frame();
        ASSERT_NE(image.material, nullptr);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(image.material->shader->name, "Vessu/Sprites/RadialAlphaGradient");
        ExpectGradientMaterial(*image.material, {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}},
                               {0, 0.5f, 1});
    }
}

TEST_F(TweenGradient, ImageWinsOverSpriteRenderer) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::SpriteRenderer& sprite = o.AddComponent<pr::SpriteRenderer>();
    pr::Image& image = o.AddComponent<pr::Image>();
    Plindo::GradientImageUI(o.transform(), ThreeKeys());
    Frames(3);
    EXPECT_NE(image.material, nullptr);
    EXPECT_EQ(sprite.material, nullptr);

    pr::GameObject& s = Make();
    pr::SpriteRenderer& only = s.AddComponent<pr::SpriteRenderer>();
    Plindo::GradientImageUI(s.transform(), ThreeKeys());
    Frames(3);
    ASSERT_NE(only.material, nullptr);
    EXPECT_EQ(only.material->shader->name, "Vessu/Sprites/LinearAlphaGradient");
}

TEST_F(TweenGradient, KeysChangedBeforeTheyAreReadAreSeen) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    auto g = ThreeKeys();
    Plindo::GradientImageUI(o.transform(), g);  // key 0 read now
    g->colorKeys[2].colour = {1, 1, 1, 1};
    g->colorKeys.push_back({{0, 0, 0, 1}, 1});
    Frames(4);
    ASSERT_NE(image.material, nullptr);
    EXPECT_EQ(image.material->GetInt("_ColorCount"), 4);
    EXPECT_EQ(image.material->GetColorArray("_Colors")[2], (Colour{1, 1, 1, 1}));
    // The anchor of each key uses the count at the time that key was read.
    EXPECT_EQ(image.material->GetFloatArray("_ColorAnchors"),
              (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
}

// "_ColorCount" is the key count as the loop last read it, not the number of colours collected:
// with keys removed mid-way the two differ.
TEST_F(TweenGradient, ColourCountIsTheLastKeyCountRead) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    auto g = ThreeKeys();
    g->colorKeys.push_back({{0, 0, 0, 1}, 1});
    Plindo::GradientImageUI(o.transform(), g);  // key 0 now
    Frames(2);                                  // keys 1 and 2
    g->colorKeys.resize(1);
    Frames(2);
    ASSERT_NE(image.material, nullptr);
    EXPECT_EQ(image.material->GetColorArray("_Colors").size(), 3u);
    EXPECT_EQ(image.material->GetInt("_ColorCount"), 1);
}

TEST_F(TweenGradient, MoreKeysThanTheShadersHoldWarnOnce) {
    Begin(0.25f);
    pr::Gradient g;
    for (int i = 0; i < 20; ++i) g.colorKeys.push_back({{1, 0, 0, 1}, 0});
    Plindo::GradientMaterialCreator(g);
    Plindo::GradientMaterialCreator(g);
    EXPECT_EQ(logs->Count(pr::LogLevel::Warning), 1u);
    g.colorKeys.resize(pr::Shaders::kGradientCapacity);
    Plindo::GradientMaterialCreator(g);
    EXPECT_EQ(logs->Count(pr::LogLevel::Warning), 1u);
}

TEST_F(TweenGradient, TwoCallsMakeTwoMaterialsAndTheLastToFinishStays) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    pr::Image& image = o.AddComponent<pr::Image>();
    Plindo::GradientImageUI(o.transform(), ThreeKeys(), 0.25f);
    auto two = std::make_shared<pr::Gradient>();
    Plindo::GradientImageUI(o.transform(), two);
    Frames(2);
    const auto first = image.material;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetInt("_ColorCount"), 2);
    Frames(2);
    EXPECT_NE(image.material, first);
    EXPECT_EQ(image.material->GetInt("_ColorCount"), 3);
}

TEST_F(TweenGradient, TargetDestroyedBeforeAssignmentEndsQuietly) {
    Begin(0.25f);
    pr::GameObject& o = Make();
    o.AddComponent<pr::Image>();
    int completions = 0;
    Plindo::GradientImageUI(o.transform(), ThreeKeys(), 0, [&] { ++completions; });
    world->Destroy(o);
    Frames(5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
