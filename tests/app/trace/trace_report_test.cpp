// The playtest report: what it reads from a trace (and what it refuses), the table per phase,
// the page, and the reports of two real runs, a play script with known wasted gestures and a
// level played by itself.

#include "app/trace/trace_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/stop_signal.h"
#include "fixtures/traced_run.h"

namespace pr::app {
namespace {

namespace fs = std::filesystem;

// A line of a trace at game time t (frame = t * 10).
std::string L(double t, const std::string& fields) {
    char head[64];
    std::snprintf(head, sizeof head, "{\"frame\":%d,\"time\":%g,", int(t * 10 + 0.5), t);
    return head + fields + "}\n";
}

std::string Gesture(double t, const char* phase, double duration, bool counted) {
    return L(t, std::string("\"kind\":\"gesture\",\"phase\":\"") + phase +
                    "\",\"type\":\"drag\",\"duration\":" + std::to_string(duration) +
                    ",\"distance\":40,\"from\":[1,2],\"to\":[3,4],\"counted\":" +
                    (counted ? "true" : "false"));
}

std::string Phase(double t, const char* phase) {
    return L(t, std::string("\"kind\":\"phase\",\"phase\":\"") + phase + "\"");
}

const std::string kEnd = L(9, "\"kind\":\"end\"");

// A short run: 1 s of pull with two counted taps and a wasted one, then 8 s of strip with a
// counted drag 3 s after the pull's last counted gesture.
const std::string kRun =
    Phase(0.1, "pull") + Gesture(0.3, "pull", 0.1, true) +
    L(0.3, R"("kind":"click","object":"buttonStart")") + Gesture(0.5, "pull", 0.1, false) +
    Gesture(0.8, "pull", 0.1, true) + Phase(1.1, "strip") +
    L(2, R"("kind":"progress","value":0.5,"shown":true)") + Gesture(4.0, "strip", 0.2, true) + kEnd;

std::vector<std::string> TableRows(const std::string& table) {
    std::vector<std::string> rows;
    std::istringstream in(table);
    for (std::string l; std::getline(in, l);) rows.push_back(l);
    return rows;
}

TEST(TraceReportReader, PhasesGesturesAndWaits) {
    const auto r = ReadTraceReport(kRun, "run.jsonl");
    ASSERT_TRUE(r) << r.error();
    EXPECT_TRUE(r->complete);
    EXPECT_EQ(r->lastFrame, 90u);
    ASSERT_EQ(r->rows.size(), 2u);
    EXPECT_EQ(std::string(kReportPhases[r->rows[0].phase]), "pull");
    EXPECT_NEAR(r->rows[0].seconds, 1.0, 1e-9);
    EXPECT_EQ(r->rows[0].gestures, 3);
    EXPECT_EQ(r->rows[0].counted, 2);
    EXPECT_NEAR(r->rows[0].longestWait, 0.7 - 0.3, 1e-9);  // press at 0.7 after release at 0.3
    EXPECT_NEAR(r->rows[1].seconds, 7.9, 1e-9);            // to the end line
    EXPECT_NEAR(r->rows[1].longestWait, 3.8 - 0.8, 1e-9);  // the wait that ends in strip
    ASSERT_EQ(r->progress.size(), 1u);
    EXPECT_EQ(ReportTable(*r),
              "run.jsonl: 90 frames, 9.00 s of game time\n"
              "phase      time (s)  gestures  counted  wasted  longest wait (s)\n"
              "pull           1.00         3        2       1              0.40\n"
              "strip          7.90         1        1       0              3.00\n"
              "all            8.90         4        3       1              3.00\n");
}

TEST(TraceReportReader, WhatIsNoTraceIsRefusedWithThePlace) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "t: not a trace (it is empty)"},
        {"hello\n", "t: not a trace (line 1: not a JSON line)"},
        {"[1,2]\n", "t: not a trace (line 1: expected a JSON object)"},
        {"{\"frame\":1,\"time\":0}\n", "t: not a trace (line 1: expected a text \"kind\")"},
        {"{\"time\":0,\"kind\":\"end\"}\n",
         "t: not a trace (line 1: expected a whole number \"frame\")"},
        {"{\"frame\":7.7e21,\"time\":0,\"kind\":\"end\"}\n",
         "t: not a trace (line 1: expected a whole number \"frame\")"},
        {"{\"frame\":-1,\"time\":0,\"kind\":\"end\"}\n",
         "t: not a trace (line 1: expected a whole number \"frame\")"},
        {Phase(1, "pull") + "oops\n" + kEnd, "t:2: not a JSON line"},
        {Phase(1, "pull") + Phase(0.5, "clean"),
         "t:2: frame or time goes back: not the trace of one run"},
        {Phase(1, "lunch"), "t: not a trace (line 1: no phase is called \"lunch\")"},
        {Phase(1, "\\u001b]0;x\\u0007\\n"),
         "t: not a trace (line 1: no phase is called \"\\u001b]0;x\\u0007\\n\")"},
        {Phase(1, "pull") + L(1, R"("kind":"gesture","phase":"pull","type":"swipe")"),
         "t:2: expected \"type\" tap, drag or hud"},
        {Phase(1, "pull") + L(1, R"("kind":"progress","value":"full","shown":true)"),
         "t:2: expected a number \"value\""},
        {kEnd + Phase(10, "pull"), "t:2: a line after the end line"},
        {Phase(1, "pull") + "{\"frame\":2,\"time\":1,\"kind\":" + std::string(40, '[') + "\n",
         "t:2: not a JSON line"},
        {Phase(0, "pull") + "{\"frame\":1,\"time\":1.7976931348623157e308,\"kind\":\"end\"}\n",
         "t:2: expected \"time\" to be from 0 to 1e12 seconds"},
        {Phase(0, "pull") +
             L(1, R"("kind":"gesture","phase":"pull","type":"tap","duration":1e300)"),
         "t:2: expected \"duration\" to be from 0 to 1e12 seconds"},
    };
    for (const Case& c : cases) {
        const auto r = ReadTraceReport(c.text, "t");
        EXPECT_FALSE(r) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
}

TEST(TraceReportReader, ATraceCutShortGivesWhatItHoldsMarkedIncomplete) {
    struct Case {
        std::string text;
        bool stillWriting;
        const char* incomplete;  // nullptr: complete
    } cases[] = {
        {kRun.substr(0, kRun.size() - 5), false, "its last line (9) is cut off"},
        {kRun.substr(0, kRun.size() - kEnd.size()), false,
         "it has no end line: the run was stopped before it closed the trace"},
        {kRun.substr(0, kRun.size() - kEnd.size()), true, nullptr},
    };
    for (const Case& c : cases) {
        const auto r = ReadTraceReport(c.text, "t", c.stillWriting);
        ASSERT_TRUE(r) << r.error();
        EXPECT_EQ(r->complete, c.incomplete == nullptr);
        ASSERT_EQ(r->rows.size(), 2u);
        EXPECT_EQ(r->rows[0].gestures, 3);  // everything before the cut
        if (c.incomplete) {
            EXPECT_EQ(r->incomplete, c.incomplete);
            EXPECT_NE(ReportTable(*r).find(std::string("incomplete: ") + c.incomplete),
                      std::string::npos);
        }
    }
}

// A gesture line as the trace writes it, with its type and, for a drag, how far it moved the bar.
std::string Typed(double t, const char* phase, const char* type, bool counted, double moved = -1) {
    std::string fields = std::string("\"kind\":\"gesture\",\"phase\":\"") + phase +
                         "\",\"type\":\"" + type +
                         "\",\"duration\":0.1,\"distance\":40,\"from\":[1,2],\"to\":[3,4],"
                         "\"counted\":" +
                         (counted ? "true" : "false");
    if (moved >= 0) fields += ",\"moved\":" + std::to_string(moved);
    return L(t, fields);
}

std::string Ready(double t, bool ready) {
    return L(t, std::string("\"kind\":\"ready\",\"value\":") + (ready ? "true" : "false"));
}

// HUD taps are left out of the counts; a wait is the player's, from the later of the counted
// gesture before it and the level taking gestures again; a drag's "moved" is kept.
TEST(TraceReportReader, HudTapsWaitsOfThePlayerAndWhatADragMoved) {
    const std::string run =
        Phase(0.1, "pull") + Ready(0.1, true) + Typed(0.5, "pull", "tap", true) +
        Typed(0.8, "pull", "hud", false) + Ready(1, false) + Phase(1, "cut") +
        // The game's own wait (1 to 3 s) is not the player's: 3.4 - 3 = 0.4, from ready.
        Ready(3, true) + Typed(3.5, "cut", "drag", true, 0.4) + Ready(3.6, false) +
        Ready(3.7, true) + L(3.7, R"("kind":"haptic","ms":20)") +
        // Ready again since 3.7, after the counted release at 3.5: 4.9 - 3.7 = 1.2.
        Typed(5, "cut", "drag", true, 0.6) + Typed(5.5, "cut", "drag", false, 0) + kEnd;
    const auto r = ReadTraceReport(run, "run");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(ReportTable(*r),
              "run: 90 frames, 9.00 s of game time\n"
              "phase      time (s)  gestures  counted  wasted  longest wait (s)\n"
              "pull           0.90         1        1       0              0.30\n"
              "cut            8.00         3        2       1              1.20\n"
              "all            8.90         4        3       1              1.20\n");
    ASSERT_EQ(r->marks.size(), 5u);
    EXPECT_TRUE(r->marks[1].hud);
    EXPECT_FALSE(r->marks[1].counted);
    EXPECT_NEAR(r->marks[2].moved, 0.4, 1e-9);
    EXPECT_EQ(r->marks[0].moved, -1);
    const std::string page = ReportPage(*r);
    EXPECT_NE(page.find("moved 0.40 of the bar: counted"), std::string::npos);
    EXPECT_NE(page.find("<td>cut</td><td>3.40</td><td>0.10</td><td>40</td><td>0.40</td>"),
              std::string::npos);
    EXPECT_NE(page.find("HUD tap at 0.70 s"), std::string::npos);
}

// On a phone's width the page keeps its text legible: no size under 11 px, and the timeline is
// drawn at its own size (scrolled, not shrunk).
TEST(TraceReportPage, NoTextUnderElevenPixels) {
    const auto r = ReadTraceReport(kRun, "run");
    ASSERT_TRUE(r) << r.error();
    const std::string page = ReportPage(*r);
    for (const char* key : {"font-size:", "font:"})
        for (size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
            const int px = std::atoi(page.c_str() + at + std::strlen(key));
            EXPECT_GE(px, 11) << page.substr(at, 30);
        }
    EXPECT_NE(page.find("width=\"950\" height="), std::string::npos);
    EXPECT_EQ(page.find("svg{width:100%"), std::string::npos);
}

// The page's report of the level just played: two levels finished, a third begun.
TEST(TraceReportReader, TheLastFinishedLevelAlone) {
    const std::string levels =
        Phase(0.1, "pull") + Gesture(0.5, "pull", 0.1, false) + Phase(1, "complete") +
        Phase(2, "pull") + Gesture(2.5, "pull", 0.1, true) + Phase(3, "strip") +
        Gesture(3.5, "strip", 0.2, true) + Phase(4, "complete") +
        Gesture(4.5, "complete", 0.1, true) + Phase(5, "pull") + Gesture(5.5, "pull", 0.1, false);
    auto r = ReadTraceReport(levels, "page", true);
    ASSERT_TRUE(r) << r.error();
    ASSERT_TRUE(KeepLastFinishedLevel(*r));
    EXPECT_EQ(ReportTable(*r),
              "page: 30 frames, 3.00 s of game time\n"
              "phase      time (s)  gestures  counted  wasted  longest wait (s)\n"
              "pull           1.00         1        1       0                 -\n"
              "strip          1.00         1        1       0              0.80\n"
              "complete       1.00         1        1       0              0.90\n"
              "all            3.00         3        3       0              0.90\n");
    r = ReadTraceReport(Phase(0.1, "pull") + Phase(1, "strip"), "page", true);
    ASSERT_TRUE(r) << r.error();
    EXPECT_FALSE(KeepLastFinishedLevel(*r));
    EXPECT_EQ(r->rows.size(), 2u);
}

TEST(TraceReportPage, StandsAloneAndTakesTheNameAsText) {
    auto r = ReadTraceReport(kRun, "<img src=x onerror=alert(1)>.jsonl");
    ASSERT_TRUE(r) << r.error();
    const std::string page = ReportPage(*r);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;.jsonl"), std::string::npos);
    for (const char* outside : {"<script", "<link", "href=", "src=\"", "url("})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("</span>strip</td><td>7.90</td><td>1</td>"), std::string::npos);
    EXPECT_NE(page.find("class=\"bar\""), std::string::npos);
    EXPECT_EQ(page.find("Incomplete"), std::string::npos);
    r->complete = false;
    r->incomplete = "cut";
    EXPECT_NE(ReportPage(*r).find("Incomplete:</b> cut"), std::string::npos);
}

// The page of a report whose numbers are at a double's limits, as a reader of another program's
// trace or the page's own cut-down report could hand it over: it ends, with a bounded number of
// ticks, and its size follows what the report holds.
TEST(TraceReportPage, NumbersAtTheLimitsStillMakeABoundedPage) {
    const double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* label;
        double start, end;
    } cases[] = {
        {"the largest end", 0, kMax},
        {"a span of 0 far out", 1e300, 1e300},
        {"a span lost in its start", 1e20, 1e20 + 1e5},
        {"an end before the start", 5, 1},
        {"not a number", 0, std::nan("")},
        {"infinite", 0, std::numeric_limits<double>::infinity()},
        {"a span of 0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TraceReport r;
        r.name = "t";
        r.start = c.start;
        r.end = c.end;
        r.spans.push_back({1, c.start, c.end, 0});
        r.marks.push_back({1, true, true, c.end, c.end, kMax});
        r.progress.push_back({c.start, 0.5, true});
        r.rows.push_back({1, c.end - c.start, 1, 1, -1});
        const std::string page = ReportPage(r);
        size_t ticks = 0;
        for (size_t at = 0; (at = page.find("class=\"tick\"", at)) != std::string::npos; ++at)
            ++ticks;
        EXPECT_GE(ticks, 2u);
        EXPECT_LE(ticks, 12u);
        EXPECT_LT(page.size(), 16000u);
        EXPECT_EQ(page.find("nan\""), std::string::npos);
    }
}

// The rows of the table for a real run, without the title line.
std::vector<std::string> ReportRowsOf(const std::string& trace) {
    const auto r = ReadTraceReport(trace, "trace.jsonl");
    EXPECT_TRUE(r) << r.error();
    if (!r) return {};
    EXPECT_TRUE(r->complete) << r->incomplete;
    std::vector<std::string> rows = TableRows(ReportTable(*r));
    rows.erase(rows.begin());
    return rows;
}

// Phase, gestures, counted and wasted of a row, without its times.
std::string Counts(const std::string& row) {
    std::istringstream in(row);
    std::string phase, seconds, gestures, counted, wasted;
    in >> phase >> seconds >> gestures >> counted >> wasted;
    return phase + " " + gestures + " " + counted + " " + wasted;
}

TEST(TraceReportRuns, AScriptWithKnownWastedGesturesInEachPhase) {
    const std::vector<std::string> rows = ReportRowsOf(pr::testing::TracedRun(
        pr::testing::PlayScriptText("wasted_gestures.play"), "report_wasted"));
    std::vector<std::string> counts;
    for (size_t i = 1; i < rows.size(); ++i) counts.push_back(Counts(rows[i]));
    EXPECT_EQ(counts, (std::vector<std::string>{"none 0 0 0", "pull 12 11 1", "clean 2 1 1",
                                                "strip 5 2 3", "cut 5 2 3", "peel 3 1 2",
                                                "paint 3 2 1", "complete 2 1 1", "all 32 20 12"}));
}

TEST(TraceReportRuns, ALevelPlayedByItselfWastesNoGesture) {
    const std::vector<std::string> rows =
        ReportRowsOf(pr::testing::TracedRun("auto level\n", "report_autoplay"));
    std::vector<std::string> phases;
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        std::istringstream in(rows[i]);
        std::string phase, seconds;
        int gestures = 0, counted = 0, wasted = 0;
        in >> phase >> seconds >> gestures >> counted >> wasted;
        phases.push_back(phase);
        EXPECT_EQ(wasted, 0) << rows[i];
        if (phase != "none") {
            EXPECT_GT(counted, 0) << rows[i];
        }
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"none", "pull", "clean", "strip", "cut", "peel",
                                                "paint", "complete"}));
}

TEST(TraceReportCommand, WritesThePageAndPrintsTheTable) {
    const fs::path dir = pr::testing::TestDataDirectory("report_command");
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.html");
    {
        std::FILE* f = std::fopen((dir / "run.jsonl").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(kRun.c_str(), f);
        std::fclose(f);
    }
    const fs::path outFile = dir / "out.txt", errFile = dir / "err.txt";
    const auto run = [&](const fs::path& trace, const fs::path& page) {
        std::FILE* out = std::fopen(outFile.c_str(), "w");
        std::FILE* err = std::fopen(errFile.c_str(), "w");
        const int status = RunReport(trace, page, out, err);
        std::fclose(out);
        std::fclose(err);
        return status;
    };
    EXPECT_EQ(run(dir / "run.jsonl", {}), 0);
    EXPECT_TRUE(fs::exists(dir / "run.html"));
    const std::string out = pr::testing::ReadText(outFile);
    EXPECT_NE(out.find("strip          7.90         1        1       0"), std::string::npos) << out;
    EXPECT_NE(out.find("report " + (dir / "run.html").string()), std::string::npos) << out;

    EXPECT_EQ(run(dir / "missing.jsonl", {}), 1);
    EXPECT_NE(pr::testing::ReadText(errFile).find("missing.jsonl: "), std::string::npos);
    EXPECT_EQ(run(dir / "run.jsonl", dir / "folder.html"), 1);
    EXPECT_NE(pr::testing::ReadText(errFile).find("is a folder, not a file"), std::string::npos);
    EXPECT_EQ(pr::testing::ReadText(errFile).find('\n'), pr::testing::ReadText(errFile).size() - 1);
}

// The page never replaces the trace it is made of, by whatever name it is given; the folder it
// goes to loses the dead temporaries of earlier reports and keeps everything else.
TEST(TraceReportCommand, ThePageIsNeverTheTraceAndItsFolderIsCleaned) {
    const fs::path dir = pr::testing::TestDataDirectory("report_same_file");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "run.jsonl";
    {
        std::FILE* f = std::fopen(trace.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(kRun.c_str(), f);
        std::fclose(f);
    }
    fs::create_symlink("run.jsonl", dir / "link.html");
    std::error_code noHardLinks;  // the web build's file system has none
    fs::create_hard_link(trace, dir / "hard.html", noHardLinks);
    const fs::path errFile = dir / "err.txt";
    for (const fs::path& page :
         {trace, dir / "." / "run.jsonl", dir / "link.html", dir / "hard.html"}) {
        if (noHardLinks && page.filename() == "hard.html") continue;
        SCOPED_TRACE(page.string());
        std::FILE* err = std::fopen(errFile.c_str(), "w");
        EXPECT_EQ(RunReport(trace, page, stdout, err), 2);
        std::fclose(err);
        EXPECT_EQ(pr::testing::ReadText(errFile),
                  "pipe-restore: --out " + page.string() +
                      " is the trace itself: the report would replace it\n");
        EXPECT_EQ(pr::testing::ReadText(trace), kRun);
    }

#if !defined(__EMSCRIPTEN__)  // where no other process can be asked whether it is alive
    // A temporary whose writer is gone goes; one of a live writer (this process) and a file
    // that only looks like one stay.
    const std::string live = ".tmp-" + std::to_string(::getpid()) + "-1";
    for (const char* name : {".tmp-99999999-abc", ".tmp-notapid"})
        std::fclose(std::fopen((dir / name).c_str(), "w"));
    std::fclose(std::fopen((dir / live).c_str(), "w"));
    std::FILE* out = std::fopen((dir / "out.txt").c_str(), "w");
    EXPECT_EQ(RunReport(trace, dir / "run.html", out, stderr), 0);
    std::fclose(out);
    EXPECT_FALSE(fs::exists(dir / ".tmp-99999999-abc"));
    EXPECT_TRUE(fs::exists(dir / ".tmp-notapid"));
    EXPECT_TRUE(fs::exists(dir / live));
#endif
}

#if !defined(__EMSCRIPTEN__)  // no signals to raise under node
// A stop signal before the page is written: nothing is written and nothing is left over; the
// status says which signal.
TEST(TraceReportCommand, AStopSignalEndsItWithNoPageHalfWritten) {
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    std::signal(SIGTERM, SIG_DFL);
    ResetStopSignal();
    std::raise(SIGTERM);
    const fs::path dir = pr::testing::TestDataDirectory("report_stopped");
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "run.jsonl").c_str(), "w");
        std::fputs(kRun.c_str(), f);
        std::fclose(f);
    }
    const fs::path errFile = dir / "err.txt";
    std::FILE* err = std::fopen(errFile.c_str(), "w");
    const int status = RunReport(dir / "run.jsonl", dir / "run.html", stdout, err);
    std::fclose(err);
    ResetStopSignal();
    sigaction(SIGTERM, &term, nullptr);
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(pr::testing::ReadText(errFile),
              "pipe-restore: --report: stopped by SIGTERM before the page was written\n");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2u);  // the trace and the error text
}
#endif

}  // namespace
}  // namespace pr::app
