// LevelSeries: the level's number from the preference store on the HUD, one more once a level is
// done, and the level's paint colour on the ball, its paint and the painted pipe.

#include "game/level_series.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "game/level_runner.h"
#include "game/mesh_painter.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/storage.h"

namespace pr::game::testing {
namespace {

class LevelSeriesInTheLevel : public LevelRunner {
  protected:
    const LevelSeries& Series() {
        const LevelSeries* s = world->FindFirst<LevelSeries>();
        if (!s) throw std::runtime_error("no level series");
        return *s;
    }
    // A fresh level with this stored number (none: nothing stored).
    void StartWith(std::optional<int> stored) {
        Start(540, 960);
        if (stored) world->preferences().SetInt(LevelSeries::kPreference, *stored);
        world->LoadScene(1);
        Play("frames 2\n");
    }
    std::string Label() { return Object("LevelLabel").GetComponent<Text>()->text; }
    void ExpectPaint(Colour c) {
        EXPECT_EQ(Object("PaintBall").GetComponent<MeshRenderer>()->material().color(), c);
        const Colour painter = Object("PaintBall").GetComponent<MeshPainter>()->color;
        EXPECT_EQ(Colour(painter.r, painter.g, painter.b, 1), c);
        const MeshRenderer* pipe = Object("pipePainted").GetComponentInChildren<MeshRenderer>(true);
        ASSERT_NE(pipe, nullptr);
        EXPECT_EQ(const_cast<MeshRenderer*>(pipe)->material().color(), c);
    }
};

TEST_F(LevelSeriesInTheLevel, TheStoredNumberShowsAndAnyValueBelowOneReadsAsOne) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    const Case cases[] = {{std::nullopt, "LEVEL 1"},
                          {1, "LEVEL 1"},
                          {4, "LEVEL 4"},
                          {0, "LEVEL 1"},
                          {-3, "LEVEL 1"},
                          {INT_MAX, "LEVEL 2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StartWith(c.stored);
        EXPECT_EQ(Label(), c.shown);
    }
}

// A done level counts once; NEXT brings the next number and the next colour of the palette,
// which wraps round after its last.
TEST_F(LevelSeriesInTheLevel, ADoneLevelCountsOnceAndTheNextTakesTheNextColour) {
    StartWith(4);
    const LevelSeries& series = Series();
    ASSERT_EQ(series.palette.size(), 5u);
    EXPECT_EQ(series.ColourOf(6), series.ColourOf(1));
    ExpectPaint(series.ColourOf(4));
    Play("auto pull\nauto clean\nauto strip\nauto cut\nauto peel\n");
    EXPECT_EQ(world->preferences().GetInt(LevelSeries::kPreference, 0), 4);
    Play("auto paint\nuntil active buttonCompleted 3\nwait 0.5\n");
    EXPECT_EQ(world->preferences().GetInt(LevelSeries::kPreference, 0), 5);
    EXPECT_EQ(Label(), "LEVEL 4") << "the number shown changes with the next level";
    Play("click buttonCompleted\nuntil active buttonStart 5\n");
    EXPECT_EQ(Label(), "LEVEL 5");
    ExpectPaint(Series().ColourOf(5));
    EXPECT_EQ(world->preferences().GetInt(LevelSeries::kPreference, 0), 5);
}

}  // namespace
}  // namespace pr::game::testing
