// The light cycler: segment timing with boundary values on two frames, the light's own value as
// the first entry, per-channel validation that switches only that channel off, and independent
// timers.

#include "util/light_parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "util/register_types.h"

namespace pr {
namespace {

// A quarter of a second is exact in binary floating point, so summed frame times do not drift and
// the frame on which a segment ends can be worked out by hand.
constexpr float kDt = 0.25f;
const Colour kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

class LightParameterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        logs.reset();  // called again by table tests: the old capture goes before its world
        world = std::make_unique<World>(pr::testing::QuietWorldSettings("light_parameter_test"));
        RegisterUtilTypes(world->types());
        logs = std::make_unique<LogCapture>(world->log());
        GameObject& o = world->CreateObject("Spot");
        light = &o.AddComponent<Light>();
        // No frame is stepped in the set-up, so a test can fill in the cycler's fields before its
        // first frame reads them.
        cycler = &o.AddComponent<LightParameter>();
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    // Designer-set fields are private: set them as a scene file does, through the registry.
    template <class V>
    void Set(const char* field, V value) {
        // V is deduced from the argument and must be exactly the field's type, because the address
        // carries no type of its own: 2.0f for a float field, not 2.
        const FieldInfo* f = cycler->type().FindField(field);
        // A failed assertion leaves only this helper; the test body goes on after it.
        ASSERT_NE(f, nullptr) << field;
        *static_cast<V*>(f->address(*cycler)) = std::move(value);
    }
    // The light after each of `frames` frames.
    template <class F>
    auto Run(int frames, F read) {
        // Values are collected after each step, so entry i is the light at the end of frame i + 1.
        std::vector<decltype(read(*light))> out;
        for (int i = 0; i < frames; ++i) {
            world->Step(kDt);
            out.push_back(read(*light));
        }
        return out;
    }
    static void ExpectColour(Colour a, Colour b) {
        EXPECT_NEAR(a.r, b.r, 1e-5f);
        EXPECT_NEAR(a.g, b.g, 1e-5f);
        EXPECT_NEAR(a.b, b.b, 1e-5f);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    Light* light = nullptr;
    LightParameter* cycler = nullptr;
};

// A 2 s segment at 0.25 s a frame takes nine frames: eight steps of the timer and the frame on
// which it has run out; the next segment's first frame shows the same value again.
TEST_F(LightParameterTest, ColoursCycleInOrderAndWrapToTheFirst) {
    Set("modifyColor", true);
    Set("colors", std::vector<Colour>{kRed, kGreen, kBlue});
    Set("timeColor", 2.0f);
    // Segment k fills frames 9k to 9k + 8. Frame 0 shows the start value, frame 4 is 1 s into 2 s
    // and so halfway, and frame 8 reaches the end. Three colours take 27 frames, which brings red
    // back at frame 26, and the rest shows the second round beginning.
    const auto c = Run(37, [](Light& l) { return l.color; });
    ExpectColour(c[0], kRed);
    ExpectColour(c[4], {0.5f, 0.5f, 0});
    ExpectColour(c[8], kGreen);
    ExpectColour(c[9], kGreen);
    ExpectColour(c[17], kBlue);
    ExpectColour(c[18], kBlue);
    ExpectColour(c[26], kRed);
    ExpectColour(c[27], kRed);
    ExpectColour(c[35], kGreen);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
}

TEST_F(LightParameterTest, TheLightsOwnValueLeadsWhenSelectedIsFirst) {
    light->color = Colour::White();
    Set("selectedIsFirst", true);
    Set("modifyColor", true);
    Set("colors", std::vector<Colour>{kRed, kGreen, kBlue});
    Set("timeColor", 2.0f);
    // White joins the three listed colours, so a round is four segments of nine frames and white
    // returns at frame 35, the last of them.
    const auto c = Run(37, [](Light& l) { return l.color; });
    ExpectColour(c[0], Colour::White());
    ExpectColour(c[8], kRed);
    ExpectColour(c[17], kGreen);
    ExpectColour(c[26], kBlue);
    ExpectColour(c[35], Colour::White());
}

TEST_F(LightParameterTest, IntensityLegsTakeTheirTimePlusOneFrame) {
    Set("modifyIntensity", true);
    Set("intensities", std::vector<float>{1, 3});
    Set("timeIntensity", 0.5f);
    const auto v = Run(10, [](Light& l) { return l.intensity; });
    // Half a second gives three frames a leg, at 0, 0.25 and 0.5 s: 1, 2, 3. With two entries the
    // next leg runs back, 3, 2, 1, and the round starts over.
    const std::vector<float> expected{1, 2, 3, 3, 2, 1, 1, 2, 3, 3};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(v[i], expected[i]) << i;
}

TEST_F(LightParameterTest, EachChannelKeepsItsOwnTimer) {
    // The light's own range should play no part, as selectedIsFirst is not set here. Leading from
    // 5 to 0 would give about 3.33 after a third of the segment, not 4.
    light->range = 5;
    Set("modifyColor", true);
    Set("colors", std::vector<Colour>{kRed, kGreen});
    Set("timeColor", 1.0f);
    Set("modifyRange", true);
    Set("ranges", std::vector<float>{0, 12});
    Set("timeRange", 3.0f);
    world->Step(kDt);
    // The first frame shows time 0, so four more bring both timers to 1 s. That is the end of the
    // colour segment but only a third of the range segment: 12 / 3 = 4.
    for (int i = 0; i < 4; ++i) world->Step(kDt);  // the colour segment is over
    ExpectColour(light->color, kGreen);
    EXPECT_FLOAT_EQ(light->range, 4);  // a third of the way to 12
}

TEST_F(LightParameterTest, ABadChannelLogsAndStaysStillWhileTheOthersRun) {
    struct Case {
        const char* label;
        const char* channel;  // "color", "intensity" or "range"
        bool selectedIsFirst;
        size_t entries;
        float time;
        const char* ending;
    };
    // NaN fails every ordered comparison, so a check for "zero or less" would let it pass. The
    // channel has to require a time above zero.
    const float nan = std::nanf("");
    // A channel needs two values in all. The light's own value counts as one when selectedIsFirst
    // is set, so an empty list then gives the "only one" message instead of "none".
    const Case cases[] = {
        {"one colour", "color", false, 1, 1, ") : Une seule couleur est sélectionnée"},
        {"no colour", "color", false, 0, 1, ") : Aucune couleur sélectionnée"},
        {"no colour but the light's", "color", true, 0, 1,
         ") : Une seule couleur est sélectionnée"},
        {"one intensity", "intensity", false, 1, 1, ") : Une seule intensité est sélectionnée"},
        {"no intensity", "intensity", false, 0, 1, ") : Aucune intensité sélectionnée"},
        {"no intensity but the light's", "intensity", true, 0, 1,
         ") : Une seule intensité est sélectionnée"},
        {"one range", "range", false, 1, 1, ") : Une seule range est sélectionnée"},
        {"no range", "range", false, 0, 1, ") : Aucune range sélectionnée"},
        {"no range but the light's", "range", true, 0, 1, ") : Une seule range est sélectionnée"},
        {"colour time zero", "color", false, 2, 0, ") : La durée d'une couleur doit être positive"},
        {"intensity time negative", "intensity", false, 2, -1,
         ") : La durée d'une intensité doit être positive"},
        {"range time NaN", "range", true, 2, nan, ") : La durée d'une range doit être positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts in a fresh world, which also renews the light and cycler pointers. The
        // framework calls TearDown once more at the end; resetting empty pointers does nothing.
        TearDown();
        SetUp();
        const std::string ch = c.channel;
        // Blue, 7 and 9 appear in none of the lists below, so a channel that runs is bound to
        // change its value.
        light->color = kBlue;
        light->intensity = 7;
        light->range = 9;
        Set("selectedIsFirst", c.selectedIsFirst);
        // Every channel valid but the one under test.
        Set("modifyColor", true);
        // A valid channel gets two equal entries and holds that value throughout, which keeps the
        // check free of timing.
        Set("colors", std::vector<Colour>(ch == "color" ? c.entries : 2, kRed));
        Set("timeColor", ch == "color" ? c.time : 1.0f);
        Set("modifyIntensity", true);
        Set("intensities", std::vector<float>(ch == "intensity" ? c.entries : 2, 2.0f));
        Set("timeIntensity", ch == "intensity" ? c.time : 1.0f);
        Set("modifyRange", true);
        Set("ranges", std::vector<float>(ch == "range" ? c.entries : 2, 3.0f));
        Set("timeRange", ch == "range" ? c.time : 1.0f);
        for (int i = 0; i < 6; ++i) world->Step(kDt);
        // Six frames but one error: a refused channel is reported once, not on each frame. The
        // assertion also guards the back() call below against an empty list.
        ASSERT_EQ(logs->Count(LogLevel::Error), 1u);
        EXPECT_EQ(logs->entries().back().text, std::string("Lampe (Spot") + c.ending);
        const bool colourStill = ch == "color", intensityStill = ch == "intensity",
                   rangeStill = ch == "range";
        // Each comparison works both ways: the refused channel must be unchanged, and the other
        // two must have moved.
        EXPECT_EQ(light->color == kBlue, colourStill);
        EXPECT_EQ(light->intensity == 7, intensityStill);
        EXPECT_EQ(light->range == 9, rangeStill);
        // Colours are left out because their list holds another element type than the cast below.
        // For the others, the size shows that the light's own value was not added to a refused
        // channel's list.
        if (ch != "color") {
            const auto& list = *static_cast<std::vector<float>*>(
                cycler->type()
                    .FindField(ch == "range" ? "ranges" : "intensities")
                    ->address(*cycler));
            EXPECT_EQ(list.size(), c.entries);  // left as it was
        }
    }
}

TEST_F(LightParameterTest, WithoutALightItLogsAndDoesNothing) {
    GameObject& bare = world->CreateObject("Bare");
    // The field is set by hand because Set writes to the fixture's cycler. That one sits on Spot
    // with no channel switched on and logs nothing, so the single error counted below comes from
    // Bare.
    LightParameter& p = bare.AddComponent<LightParameter>();
    *static_cast<bool*>(p.type().FindField("modifyIntensity")->address(p)) = true;
    for (int i = 0; i < 3; ++i) world->Step(kDt);
    EXPECT_TRUE(logs->Contains("Lampe (Bare) : Aucune lumière sur l'objet", LogLevel::Error));
    EXPECT_EQ(logs->Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace pr
