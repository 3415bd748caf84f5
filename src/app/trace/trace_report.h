#pragma once
// The playtest report of a trace (`--report`): per phase of the level, the time spent, the
// gestures made and those that moved the level on, and the longest the player waited before one
// of those (from the later of the counted gesture before it and the level taking gestures again);
// as a text table and as one self-contained HTML page with a timeline of the run (phases as
// bands, gestures as marks, the progress bar as a line).

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace pr::app {

// A trace file is read whole, up to this size.
inline constexpr size_t kMaxTraceBytes = size_t(256) << 20;
// Times and durations in a trace, in seconds: a run of a billion frames of a second each stays
// well inside.
inline constexpr double kMaxTraceSeconds = 1e12;

struct TraceReport {
    struct Span {
        int phase;  // index into kReportPhases
        double start, end;
        unsigned long long frame;  // of its phase line
    };
    struct Mark {
        int phase;
        bool tap, counted;
        double pressed, released;  // game time
        double distance;
        bool hud = false;   // a tap on a HUD control: neither counted nor wasted
        double moved = -1;  // how much of the bar a drag raised, 0 to 1; -1 when not said
    };
    struct Point {
        double time;
        double value;
        bool shown;
    };
    struct Row {
        int phase;
        double seconds = 0;
        int gestures = 0, counted = 0;  // HUD taps are neither
        double longestWait = -1;        // -1: no counted gesture of the phase had one before it
    };

    std::string name;           // of the trace, as the page and the table title it
    double start = 0, end = 0;  // game time the report covers: from 0 to the last line's
    unsigned long long firstFrame = 0, lastFrame = 0;
    bool complete = true;
    std::string incomplete;  // why not, when not
    std::vector<Span> spans;
    std::vector<Mark> marks;
    std::vector<Point> progress;
    std::vector<double> readyAt;  // when the level took gestures again, after a time it did not
    std::vector<Row> rows;        // the phases the run met, in the level's order
};

// The phase names a trace uses, in the level's order.
inline constexpr const char* kReportPhases[] = {"none", "pull", "clean", "strip",
                                                "cut",  "peel", "paint", "complete"};

// Reads the text of a trace. Refused with a line naming the place when it is not a trace; a
// report marked incomplete when it was cut short: its last line broken off, or no end line.
// `stillWriting`: the trace of a run that goes on (the page's own), whose missing end line is
// no fault.
Result<TraceReport> ReadTraceReport(std::string_view text, const std::string& name,
                                    bool stillWriting = false);

// Cuts the report down to the last level that reached its completion: from the start of its pull
// to the end of its completion. False, with the report as it was, when no level did.
bool KeepLastFinishedLevel(TraceReport& report);

// The rows summed: all the time, all the gestures, the longest of the waits (phase -1).
TraceReport::Row ReportTotals(const TraceReport& report);

std::string ReportTable(const TraceReport& report);
std::string ReportPage(const TraceReport& report);

// `pipe-restore --report TRACE [--out FILE]`: the table on `out`, the page to FILE (by default
// the trace's name with .html). 0, or 1 after one line on `err`.
int RunReport(const std::filesystem::path& trace, std::filesystem::path page, std::FILE* out,
              std::FILE* err);

// The page's own report of the level just played (`?report`): the last finished level of its
// trace, which is still being written, as a page. 0; 1 after one line on `err`.
int WriteLevelReport(const std::filesystem::path& trace, const std::filesystem::path& page,
                     std::FILE* err);

}  // namespace pr::app
