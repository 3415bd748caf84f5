// The command line: what each option sets, and the one line a bad option gets.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace pr::app {
namespace {

// Parses {"pipe-restore", args...}; `error` receives the parser's message.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "pipe-restore");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Result<Options> read = ParseOptions(static_cast<int>(args.size()), argv.data());
    error = read.error();
    return read ? std::optional<Options>(*std::move(read)) : std::nullopt;
}

TEST(Options, NoArgumentsGiveTheDefaults) {
    std::string error;
    const auto o = Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->frames, -1);
    EXPECT_FLOAT_EQ(o->fixedDt, 1.0f / 60.0f);
    EXPECT_EQ(o->levels, 1);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    EXPECT_EQ(o->recordEvery, 1);
    EXPECT_TRUE(o->dataDir.empty());
    EXPECT_TRUE(error.empty());
}

TEST(Options, EachOptionSetsItsField) {
    std::string error;
    const auto o = Parse({"--headless",
                          "--frames",
                          "12",
                          "--fixed-dt",
                          "0.02",
                          "--data-dir",
                          "d",
                          "--scene",
                          "s.json",
                          "--trace",
                          "t.txt",
                          "--autoplay",
                          "--levels",
                          "3",
                          "--size",
                          "320x480",
                          "--fullscreen",
                          "--screenshot-at",
                          "2.5:out/a.png",
                          "--screenshot-at",
                          "0:b.png",
                          "--record",
                          "rec",
                          "--every",
                          "4",
                          "--phase-shots",
                          "ph",
                          "--bench-frames",
                          "50",
                          "--bench-detail",
                          "--render-floor",
                          "--mute"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->benchDetail);
    EXPECT_TRUE(o->renderFloor);
    EXPECT_EQ(o->frames, 12);
    EXPECT_FLOAT_EQ(o->fixedDt, 0.02f);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->scene, "s.json");
    EXPECT_EQ(o->trace, "t.txt");
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->levels, 3);
    EXPECT_EQ(o->width, 320);
    EXPECT_EQ(o->height, 480);
    EXPECT_TRUE(o->fullscreen);
    ASSERT_EQ(o->screenshotsAt.size(), 2u);
    EXPECT_FLOAT_EQ(o->screenshotsAt[0].first, 2.5f);
    EXPECT_EQ(o->screenshotsAt[0].second, "out/a.png");
    EXPECT_EQ(o->screenshotsAt[1].second, "b.png");
    EXPECT_EQ(o->recordDir, "rec");
    EXPECT_EQ(o->recordEvery, 4);
    EXPECT_EQ(o->phaseShots, "ph");
    EXPECT_EQ(o->benchFrames, 50);
    EXPECT_TRUE(o->mute);
    // A play script drives the game in place of autoplay, so it is set on its own.
    const auto p = Parse({"--play", "p.play", "--headless"}, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->play, "p.play");
    EXPECT_FALSE(p->autoplay);
    // The demo scene stands in for the scene files, so it too is set on its own.
    const auto d = Parse({"--demo"}, error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->demo);
    // A report is a run of its own, as the save tools are.
    const auto r = Parse({"--report", "t.jsonl", "--out", "r.html"}, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->report, "t.jsonl");
    EXPECT_EQ(r->reportPage, "r.html");
}

TEST(Options, HelpInEitherSpelling) {
    for (const char* spelling : {"--help", "-h"}) {
        std::string error;
        const auto o = Parse({spelling}, error);
        ASSERT_TRUE(o) << spelling;
        EXPECT_TRUE(o->help) << spelling;
    }
}

constexpr const char* kShotUsage =
    "--screenshot-at needs SECONDS:FILE with SECONDS from 0 to 1000000, for instance "
    "2.5:out/start.png";

TEST(Options, BadOptionsAreRefusedWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-1"}, "--frames needs a whole number from 0 to 1000000000"},
        {{"--frames", "12x"}, "--frames needs a whole number from 0 to 1000000000"},
        {{"--frames", "99999999999999999999999"},
         "--frames needs a whole number from 0 to 1000000000"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "2"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "1e-9", "--autoplay"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--levels", "0"}, "--levels needs a whole number from 1 to 1000000"},
        {{"--levels", "1000001"}, "--levels needs a whole number from 1 to 1000000"},
        {{"--size", "540"}, "--size needs WxH with W and H from 64 to 16384, for instance 540x960"},
        {{"--size", "10x960"},
         "--size needs WxH with W and H from 64 to 16384, for instance 540x960"},
        {{"--size", "540x99999"},
         "--size needs WxH with W and H from 64 to 16384, for instance 540x960"},
        {{"--screenshot-at", "2.5"}, kShotUsage},
        {{"--screenshot-at", "2.5:"}, kShotUsage},
        {{"--screenshot-at", "-1:a.png"}, kShotUsage},
        {{"--screenshot-at", "nan:a.png"}, kShotUsage},
        {{"--screenshot-at", "inf:a.png"}, kShotUsage},
        {{"--screenshot-at", "1e7:a.png"}, kShotUsage},
        {{"--every", "0"}, "--every needs a whole number from 1 to 1000000"},
        {{"--every", "2147483649", "--record", "r"},
         "--every needs a whole number from 1 to 1000000"},
        {{"--bench-frames", "0"}, "--bench-frames needs a whole number from 1 to 1000000"},
        {{"--bench-frames", "9223372036854775807"},
         "--bench-frames needs a whole number from 1 to 1000000"},
        {{"--render-scale"}, "--render-scale needs auto or a scale"},
        {{"--render-scale", "0.2"}, "--render-scale needs auto or a scale from 0.25 to 1"},
        {{"--render-scale", "1.01"}, "--render-scale needs auto or a scale from 0.25 to 1"},
        {{"--render-scale", "nan"}, "--render-scale needs auto or a scale from 0.25 to 1"},
        {{"--render-scale", "Auto"}, "--render-scale needs auto or a scale from 0.25 to 1"},
        {{"--smooth-edges"}, "--smooth-edges needs on or off"},
        {{"--smooth-edges", "yes"}, "--smooth-edges needs on or off"},
        {{"--smooth-edges", "ON"}, "--smooth-edges needs on or off"},
        // options that mean something only beside another
        {{"--levels", "3"}, "--levels goes with --autoplay"},
        {{"--phase-shots", "out"}, "--phase-shots goes with --autoplay"},
        {{"--every", "2"}, "--every goes with --record DIR"},
        {{"--bench-detail"}, "--bench-detail goes with --bench-frames N"},
        {{"--play", "a.play", "--autoplay"}, "--play and --autoplay do not go together"},
        {{"--autoplay", "--levels", "2", "--play", "a.play"},
         "--play and --autoplay do not go together"},
        {{"--scene", "a.json", "--demo"}, "--demo and --scene do not go together"},
        {{"--save-read", "a", "--save-write", "b"},
         "--save-read and --save-write do not go together"},
        {{"--out", "r.html"}, "--out goes with --report TRACE"},
        {{"--report", ""}, "--report needs a file"},
        {{"--report", "t.jsonl", "--save-read", "s"},
         "--report and the save tools do not go together"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--play"}, "--play needs a play script"},
        {{"--" + std::string(100000, 'x')},
         "unknown option --" + std::string(98, 'x') + "... (see --help)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

// A fixed scale as given; unasked, dynamic resolution only where no picture has to come out
// the same on every run.
TEST(Options, TheRenderScaleIsAutoOnlyWherePicturesNeedNotRepeat) {
    struct Case {
        std::vector<std::string> args;
        bool offscreen;
        float scale;
    };
    const float kAuto = kRenderScaleAuto;
    const Case cases[] = {
        {{}, false, kAuto},
        {{}, true, 1},
        {{"--bench-frames", "10"}, false, kAuto},
        {{"--autoplay"}, false, 1},
        {{"--play", "a.play"}, false, 1},
        {{"--screenshot-at", "1:a.png"}, false, 1},
        {{"--record", "dir"}, false, 1},
        {{"--autoplay", "--render-scale", "auto"}, true, kAuto},
        {{"--render-scale", "0.25"}, false, 0.25f},
        {{"--render-scale", "1"}, false, 1},
        {{"--autoplay", "--phase-shots", "d", "--render-scale", "0.7"}, true, 0.7f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = Parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_FLOAT_EQ(RenderScaleFor(*o, c.offscreen), c.scale)
            << (c.args.empty() ? "" : c.args[0]) << " offscreen " << c.offscreen;
    }
}

// Multisampling as asked; unasked, wherever the pictures must repeat (as the scale of 1 is), and
// never in a window or a page that a player watches.
TEST(Options, EdgesAreSmoothedUnaskedOnlyWherePicturesMustRepeat) {
    struct Case {
        std::vector<std::string> args;
        bool offscreen;
        bool smooth;
    };
    const Case cases[] = {
        {{}, false, false},
        {{}, true, true},
        {{"--bench-frames", "10"}, false, false},
        {{"--autoplay"}, false, true},
        {{"--play", "a.play"}, false, true},
        {{"--screenshot-at", "1:a.png"}, false, true},
        {{"--record", "dir"}, false, true},
        {{"--smooth-edges", "on"}, false, true},
        {{"--smooth-edges", "off"}, true, false},
        {{"--autoplay", "--smooth-edges", "off"}, false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = Parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(SmoothEdgesFor(*o, c.offscreen), c.smooth)
            << (c.args.empty() ? "" : c.args[0]) << " offscreen " << c.offscreen;
    }
}

}  // namespace
}  // namespace pr::app
