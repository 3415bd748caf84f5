// The trace's lines for what the player's hands did: a gesture line at each release, with the
// phase its press began in and whether it moved the level on, the phase and progress-bar lines
// beside them, and the end line that says the trace is whole.

#include "app/trace/trace_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/traced_run.h"

namespace pr::app {
namespace {

using Json = nlohmann::json;

std::vector<Json> LinesOf(const std::string& trace, const std::string& kind) {
    std::vector<Json> out;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);) {
        Json j = Json::parse(l);
        if (j["kind"] == kind) out.push_back(std::move(j));
    }
    return out;
}

TEST(TraceWriterGestures, EachPhaseCountsTheGesturesThatMovedTheLevelOn) {
    const std::string trace = pr::testing::TracedRun(
        pr::testing::PlayScriptText("wasted_gestures.play"), "trace_gestures");
    // phase -> (gestures, counted), as the script's comment lists them
    const std::map<std::string, std::pair<int, int>> expected = {
        {"pull", {12, 11}}, {"clean", {2, 1}}, {"strip", {5, 2}},   {"cut", {5, 2}},
        {"peel", {3, 1}},   {"paint", {3, 2}}, {"complete", {2, 1}}};
    std::map<std::string, std::pair<int, int>> seen;
    for (const Json& g : LinesOf(trace, "gesture")) {
        auto& [made, counted] = seen[g["phase"].get<std::string>()];
        ++made;
        counted += g["counted"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(seen, expected);

    const std::vector<Json> gestures = LinesOf(trace, "gesture");
    ASSERT_FALSE(gestures.empty());
    // The first, a tap before PLAY, exactly as written (members in this order).
    const std::string first = trace.substr(trace.find("\"kind\":\"gesture\""));
    EXPECT_EQ(first.substr(0, first.find('\n')),
              R"("kind":"gesture","phase":"pull","type":"tap","duration":0.0166667,"distance":0,)"
              R"("from":[270,600],"to":[270,600],"counted":false})");
    // The wrong-way brush drag: 20 frames of 4 px down.
    const auto wrongWay = std::find_if(gestures.begin(), gestures.end(), [](const Json& g) {
        return g["phase"] == "strip" && g["type"] == "drag";
    });
    ASSERT_NE(wrongWay, gestures.end());
    EXPECT_EQ((*wrongWay)["distance"], 80);
    EXPECT_EQ((*wrongWay)["from"], Json::parse("[270,400]"));
    EXPECT_EQ((*wrongWay)["to"], Json::parse("[270,320]"));
    EXPECT_FALSE((*wrongWay)["counted"].get<bool>());

    std::vector<std::string> phases;
    for (const Json& p : LinesOf(trace, "phase")) phases.push_back(p["phase"]);
    EXPECT_EQ(phases, (std::vector<std::string>{"none", "pull", "clean", "strip", "cut", "peel",
                                                "paint", "complete", "pull"}));
    const std::vector<Json> bar = LinesOf(trace, "progress");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front()["value"], 0);
    EXPECT_TRUE(bar.front()["shown"].get<bool>());
    // One end line, the last.
    EXPECT_EQ(LinesOf(trace, "end").size(), 1u);
    const size_t last = trace.rfind('\n', trace.size() - 2) + 1;
    EXPECT_NE(trace.find("\"kind\":\"end\"", last), std::string::npos);
}

// The natural gestures of tests/play/quick_gestures.play, each judged as a player would: every
// one of them counts but the two short paint swipes, which the next press throws away.
TEST(TraceWriterGestures, QuickNaturalGesturesCountAndSayHowFarTheyWent) {
    const std::string trace = pr::testing::TracedRun(
        pr::testing::PlayScriptText("quick_gestures.play"), "trace_quick_gestures");
    struct Drag {
        std::string phase;
        bool counted;
        double moved;
    };
    std::vector<Drag> drags;
    for (const Json& g : LinesOf(trace, "gesture"))
        if (g["type"] == "drag")
            drags.push_back({g["phase"], g["counted"].get<bool>(),
                             std::round(g["moved"].get<double>() * 100) / 100});
    const std::vector<Drag> expected = {
        {"strip", true, 0.25},  {"strip", true, 0.25},  {"strip", true, 0.25},
        {"strip", true, 0.25},  {"cut", true, 1},       {"peel", true, 0},
        {"paint", false, 0.71}, {"paint", false, 0.71}, {"paint", true, 1},
    };
    ASSERT_EQ(drags.size(), expected.size());
    for (size_t i = 0; i < drags.size(); ++i) {
        EXPECT_EQ(drags[i].phase, expected[i].phase) << i;
        EXPECT_EQ(drags[i].counted, expected[i].counted) << i;
        EXPECT_NEAR(drags[i].moved, expected[i].moved, 1e-9) << i;
    }
}

// The pulses of an autoplayed level, by length: one for each counted moment (two moments of one
// frame make one pulse, the stronger).
std::map<int, int> PulsesOf(const std::string& trace) {
    std::map<int, int> pulses;
    for (const Json& h : LinesOf(trace, "haptic")) ++pulses[h["ms"].get<int>()];
    return pulses;
}

TEST(TraceWriterHaptics, APulseForEachCountedMomentOnlyWhileVibrationIsOn) {
    const std::map<int, int> on = PulsesOf(pr::testing::TracedRun("auto level\n", "trace_vib_on"));
    EXPECT_EQ(on, (std::map<int, int>{
                      {12, 9},  // the nine taps that rock the pipe
                      {45, 1},  // the tenth: the pop, with step 1
                      {20, 4},  // the stroke ends
                      {30, 3},  // the cut done, the peel begun, the paint done
                      {25, 4},  // steps 2 to 5
                  }));
    // Switched off before the level: no pulse at all (switching off plays none either).
    const std::string off = pr::testing::TracedRun(
        "screen 540 960\nuntil active buttonStart 5\nclick VibButton\nauto level\n"
        "click VibButton\n",
        "trace_vib_off");
    const std::vector<Json> pulses = LinesOf(off, "haptic");
    ASSERT_EQ(pulses.size(), 1u) << "only the warning of switching back on";
    EXPECT_EQ(pulses[0]["ms"], 40);
    // The taps on the vibration button are the HUD's: neither counted nor wasted.
    int hud = 0;
    for (const Json& g : LinesOf(off, "gesture"))
        if (g["type"] == "hud") {
            ++hud;
            EXPECT_FALSE(g["counted"].get<bool>());
            EXPECT_FALSE(g.contains("moved"));
        }
    EXPECT_EQ(hud, 2);
}

TEST(TraceWriterGestures, EveryDragSaysHowMuchOfTheBarItMoved) {
    const std::string trace = pr::testing::TracedRun("auto level\n", "trace_moved");
    std::map<std::string, double> moved;  // phase -> the bar the drags of it moved in all
    for (const Json& g : LinesOf(trace, "gesture")) {
        if (g["type"] == "drag") {
            ASSERT_TRUE(g.contains("moved")) << g.dump();
            moved[g["phase"].get<std::string>()] += g["moved"].get<double>();
        } else {
            EXPECT_FALSE(g.contains("moved")) << g.dump();
        }
    }
    EXPECT_NEAR(moved["strip"], 1, 1e-6);
    EXPECT_GT(moved["cut"], 0.9);
    EXPECT_NEAR(moved["paint"], 1, 1e-6);
    // The level's readiness: on at PLAY, off while the camera flies, on again for CLEAN.
    const std::vector<Json> ready = LinesOf(trace, "ready");
    ASSERT_GE(ready.size(), 3u);
    EXPECT_TRUE(ready[0]["value"].get<bool>());
    EXPECT_FALSE(ready[1]["value"].get<bool>());
}

}  // namespace
}  // namespace pr::app
