// The auto phases of play scripts in the level, and what the level shows between them: the
// knife's line on the pipe and on the peeled pieces (CutMark), the arrow of the way the brush
// must go next (StrokeHint), the level's number and paint colour (LevelSeries).

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../level_runner.h"
#include "game/cut_mark.h"
#include "game/garage_record.h"
#include "game/level_fit.h"
#include "game/level_objects.h"
#include "game/level_result.h"
#include "game/level_series.h"
#include "game/mesh_painter.h"
#include "game/stroke_hint.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/storage.h"

namespace pr::game::testing {
namespace {

class CutMarkInTheLevel : public LevelRunner {
  protected:
    const CutMark& Mark(const std::string& name) {
        const CutMark* m = Object(name).GetComponent<CutMark>();
        if (!m) throw std::runtime_error("no cut mark on " + name);
        return *m;
    }
    // Triangles the mark draws; none while hidden.
    size_t Drawn(const std::string& name) {
        const MeshRenderer* r = Mark(name).gameObject().GetComponent<MeshRenderer>();
        return r && r->enabled() && r->mesh ? r->mesh->triangleCount() : 0;
    }
};

// The knife's line grows with the drag down the pipe, shows on the four pieces of the coating
// once they replace the pipe, and leaves with them when they peel off.
TEST_F(CutMarkInTheLevel, GrowsWithTheCutShowsOnThePiecesAndLeavesWithThem) {
    Start(540, 960);
    Play(
        "auto pull\nauto clean\nauto strip\nclick btnToolKnife\nuntil active arrowTouchHandDown "
        "5\n");
    EXPECT_EQ(Mark("cutMark").markedPoints(), 1u) << "the blade set on the pipe's top, only";
    Play("press 270 800\ndrag 0 -4 6\n");  // a third of the cut
    const size_t early = Mark("cutMark").markedPoints();
    EXPECT_GT(early, 5u);
    EXPECT_EQ(Drawn("cutMark"), 2 * (early - 1));
    Play("drag 0 4 20\n");  // up: the knife stands still, and so does the line
    EXPECT_EQ(Mark("cutMark").markedPoints(), early);
    Play("drag 0 -4 50\nrelease\nuntil active step3 3\n");
    const size_t whole = Mark("cutMark").markedPoints();
    EXPECT_GT(whole, 2 * early);
    // The path runs from the header's end down to the muffler.
    const std::vector<Vector3>& path = Mark("cutMark").path();
    EXPECT_GT(path.front().y, 1.9f);
    EXPECT_LT(path.back().y, 0.4f);
    EXPECT_NEAR(path.front().y, 2.05f, 0.01f);
    // The pipe under the line is hidden with it; the pieces carry their parts of it.
    Play("wait 0.6\n");
    EXPECT_FALSE(Object("pipeWorkPlanBlend").activeInHierarchy());
    EXPECT_EQ(Drawn("cutMark"), 0u);
    size_t onPieces = 0;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const CutMark& piece = Mark("cutMark" + std::to_string(k));
        EXPECT_TRUE(piece.gameObject().activeInHierarchy());
        EXPECT_GT(piece.markedPoints(), 2u);
        EXPECT_EQ(Drawn("cutMark" + std::to_string(k)), 2 * (piece.markedPoints() - 1));
        onPieces += piece.markedPoints();
    }
    EXPECT_GE(onPieces + 8, whole) << "most of the line shows on the coating";
    // The peel takes each piece, and its part of the line, away.
    const Vector3 before = Object("cutMark4").transform().position();
    Play("auto peel\n");
    EXPECT_FALSE(Object("pipeRipped").activeInHierarchy());
    EXPECT_GT(Vector3::Distance(Object("cutMark4").transform().position(), before), 1);
}

// StrokeHint: the up-and-down hint lights the arrow of the way the brush wants to go next, and
// swaps them at each stroke end.
class StrokeHintInTheLevel : public LevelRunner {
  protected:
    bool Lit(const std::string& arrow) {
        const Image* image = Object(arrow).GetComponent<Image>();
        if (!image) throw std::runtime_error("no image on " + arrow);
        return image->color.a > 0.99f && image->transform().localScale().x > 1.01f;
    }
    void ExpectLit(bool up) {
        EXPECT_EQ(Lit("ArrowUp"), up);
        EXPECT_EQ(Lit("ArrowDown"), !up);
    }
};

TEST_F(StrokeHintInTheLevel, TheArrowOfTheNeededDirectionStandsOut) {
    Start(540, 960);
    Play(
        "auto pull\nauto clean\nclick btnToolsRip\nuntil active arrowTouchHandUpDown 5\nframes "
        "1\n");
    ExpectLit(true);
    Play("press 270 300\ndrag 0 8 30\n");
    EXPECT_FLOAT_EQ(level().state().strippingProgress, 1);
    ExpectLit(false);
    Play("drag 0 -8 30\n");
    EXPECT_FLOAT_EQ(level().state().strippingProgress, 2);
    ExpectLit(true);
}

// LevelSeries: the level's number from the preference store on the HUD, one more once a level
// is done, and the level's paint colour on the ball, its paint and the painted pipe.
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
// which moves one place further each time the objects come round (level 6 brings the first
// object back in level 2's colour).
TEST_F(LevelSeriesInTheLevel, ADoneLevelCountsOnceAndTheNextTakesTheNextColour) {
    StartWith(4);
    const LevelSeries& series = Series();
    ASSERT_EQ(series.palette.size(), 5u);
    EXPECT_EQ(series.ColourOf(6), series.ColourOf(2));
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

// Two instances on one data folder, both at level 4: the other finishes its level while this
// one plays, and this one's finish counts on from there. Each counted from what it read at
// start, and two levels done ended at 5.
TEST_F(LevelSeriesInTheLevel, ALevelDoneMeanwhileByAnotherInstanceStillCounts) {
    StartWith(4);
    Play("auto pull\nauto clean\nauto strip\nauto cut\nauto peel\n");
    PreferenceStore other(world->dataDirectory() / "preferences.json");
    other.Update(LevelSeries::kPreference, 1, [](int n) { return n + 1; });
    other.SetInt("Mute", 1);
    Play("auto paint\nuntil active buttonCompleted 3\nwait 0.5\n");
    const PreferenceStore stored(world->dataDirectory() / "preferences.json");
    EXPECT_EQ(stored.GetInt(LevelSeries::kPreference, 0), 6);
    EXPECT_EQ(stored.GetInt("Mute", 0), 1);
    EXPECT_EQ(world->preferences().GetInt(LevelSeries::kPreference, 0), 6);
}

// Each object the levels bring, played through: its own fit is in place (the pipe where its
// header meets the bike's engine, the knife's cut down this pipe, the sweep to its top) and
// the level goes through its five steps to NEXT as with the first.
TEST_F(LevelSeriesInTheLevel, EveryObjectIsFittedAndPlaysThrough) {
    for (int level = 1; level <= int(LevelObjects::kNames.size()); ++level) {
        SCOPED_TRACE(level);
        StartWith(level);
        const LevelFit* fit = world->FindFirst<LevelFit>();
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->objectName, LevelObjects::NameOf(level));
        ASSERT_GE(fit->knifePath.size(), 8u);
        const Vector3 mount = Object("pipeBike").transform().position();
        EXPECT_NEAR(mount.x, fit->bikeMount.x, 1e-4f);
        EXPECT_NEAR(mount.y, fit->bikeMount.y, 1e-4f);
        Play("auto pull\nauto clean\nauto strip\nauto cut\n");
        // The blade went down this pipe: the line it left starts at the path's top.
        const std::vector<Vector3>& cut = Object("cutMark").GetComponent<CutMark>()->path();
        ASSERT_FALSE(cut.empty());
        EXPECT_NEAR(cut.front().x, fit->knifePath[1], 0.02f);
        EXPECT_NEAR(cut.front().y, fit->knifePath[2], 0.02f);
        EXPECT_NEAR(cut.back().y, fit->knifePath[fit->knifePath.size() - 2], 0.05f);
        Play("auto peel\nauto paint\nuntil active buttonCompleted 3\n");
        EXPECT_NEAR(Object("brushContainer").transform().position().y, fit->paintHeight, 1e-3f);
        EXPECT_EQ(world->preferences().GetInt(LevelSeries::kPreference, 0), level + 1);
    }
}

TEST(LevelResultRule, StarsFromWastedGesturesAndTime) {
    struct Case {
        int wasted;
        double seconds;
        int stars;
    };
    const Case cases[] = {
        {0, 10, 3},   {0, 600, 3},                           // nothing wasted: 3, however long
        {1, 20, 2},   {LevelResult::kFewWasted, 59.9, 2},    // a few, briskly
        {1, 60.1, 1}, {LevelResult::kFewWasted + 1, 20, 1},  // slow, or too many
        {-1, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wasted) + " wasted in " + std::to_string(c.seconds) + " s");
        EXPECT_EQ(LevelResult::StarsFor(c.wasted, c.seconds), c.stars);
    }
}

// The result beside NEXT: the stars pop in one by one once the button shows, the earned ones
// lit and each with its sound; taps on nothing while the tools bar is up are wasted.
TEST_F(LevelSeriesInTheLevel, TheResultShowsItsStarsOneByOneBesideNext) {
    struct Case {
        int idleTaps;
        int stars;
    };
    for (const Case& c : {Case{0, 3}, Case{LevelResult::kFewWasted + 1, 1}}) {
        SCOPED_TRACE(c.idleTaps);
        StartWith(1);
        std::string taps;
        for (int i = 0; i < c.idleTaps; ++i) taps += "tap 60 700\nwait 0.1\n";
        Play("auto pull\nauto clean\n" + taps +
             "auto strip\nauto cut\nauto peel\nauto paint\nframes 1\n");
        const LevelResult* result = world->FindFirst<LevelResult>();
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(result->reckoned());
        EXPECT_EQ(result->wasted(), c.idleTaps);
        EXPECT_EQ(result->earned(), c.stars);
        EXPECT_GT(result->seconds(), 5);
        // The garage keeps the object, its paint and its stars from that moment on.
        const GarageContents garage = GarageRecord::Load(world->dataDirectory());
        ASSERT_EQ(garage.entries.size(), 1u);
        EXPECT_EQ(garage.entries[0],
                  (GarageEntry{1, "classic", "blue", Series().ColourOf(1), c.stars}));
        Play(
            "expect active Star1 no\nuntil active buttonCompleted 3\nuntil active Star1 1\n"
            "expect active Star2 no\nuntil active Star3 1\n");
        Play("expect sound star " + std::to_string(c.stars) + "\n");
        EXPECT_EQ(Object("Star1").GetComponent<Image>()->color, result->lit);
        EXPECT_EQ(Object("Star3").GetComponent<Image>()->color,
                  c.stars == 3 ? result->lit : result->dim);
    }
}

}  // namespace
}  // namespace pr::game::testing
