/*
 * Reads a trace of JSON lines into a TraceReport and writes that out as an HTML page and a text
 * table. ReadTraceReport hands each line to a Reader, which checks it against the lines before and
 * collects spans, gesture marks, ready times and progress; CountRows then derives the table's rows
 * from these. RunReport works on a closed trace and watches for stop signals between its steps,
 * while WriteLevelReport accepts one still being written and keeps just the last finished level. A
 * fault in a line is thrown as LineFault and leaves ReadTraceReport as an error text or as an
 * incomplete report.
 */
#include "app/trace/trace_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/fault_line.h"
#include "app/stop_signal.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/core/output_file.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

namespace {

using Json = nlohmann::json;

constexpr size_t kLineNesting = 8;  // a trace line is an object of numbers, texts and points
// A phase is held as its index in kReportPhases, so this is also the number of rows CountRows
// needs.
constexpr int kPhaseCount = int(std::size(kReportPhases));

int PhaseIndex(const std::string& name) {
    for (int i = 0; i < kPhaseCount; ++i)
        if (name == kReportPhases[i]) return i;
    return -1;
}

// One line's fault: the reader stops with it.
struct LineFault {
    // Only the reason; ReadTraceReport adds the trace's name and the line number where it catches
    // this.
    std::string what;
};

// `nonNegative` is false for a progress value, which may be below 0; a value that is not finite is
// refused either way.
double Number(const Json& line, const char* key, bool nonNegative = true) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_number())
        throw LineFault{std::string("expected a number \"") + key + "\""};
    const double v = it->get<double>();
    if (!std::isfinite(v) || (nonNegative && v < 0))
        throw LineFault{std::string("expected \"") + key + "\" to be a number of 0 or more"};
    return v;
}

// A time or a duration: within kMaxTraceSeconds, where sums of them stay finite and a step of a
// millisecond still moves a time on.
double TraceSeconds(const Json& line, const char* key) {
    const double v = Number(line, key);
    if (v > kMaxTraceSeconds)
        throw LineFault{std::string("expected \"") + key + "\" to be from 0 to 1e12 seconds"};
    return v;
}

// The JSON parser marks only whole numbers without a sign as unsigned: 12 passes, while -1 and
// 12.0 are refused.
unsigned long long FrameNumber(const Json& line) {
    const auto it = line.find("frame");
    if (it == line.end() || !it->is_number_unsigned())
        throw LineFault{"expected a whole number \"frame\""};
    return it->get<unsigned long long>();
}

bool Flag(const Json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_boolean())
        throw LineFault{std::string("expected true or false for \"") + key + "\""};
    return it->get<bool>();
}

// The reference points into `line`, so it is good only as long as that JSON value lives unchanged.
const std::string& Text(const Json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_string())
        throw LineFault{std::string("expected a text \"") + key + "\""};
    return it->get_ref<const std::string&>();
}

// An unknown name is cut to 40 bytes for the message. The cut can fall inside a UTF-8 character,
// and the replace handler then puts a replacement mark where the default handler would throw.
int Phase(const Json& line) {
    const std::string& name = Text(line, "phase");
    const int p = PhaseIndex(name);
    // The name goes into a message on a terminal: quoted, with its control characters escaped.
    if (p < 0)
        throw LineFault{
            "no phase is called " +
            Json(name.substr(0, 40)).dump(-1, ' ', true, Json::error_handler_t::replace)};
    return p;
}

// Checks the shape only; the report does not keep the coordinates.
void Point(const Json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        throw LineFault{std::string("expected \"") + key + "\" to be a point [x,y]"};
}

// The table's rows from the spans and the marks.
void CountRows(TraceReport& r) {
    // KeepLastFinishedLevel calls this a second time on the same report, so the old rows have to
    // go first.
    r.rows.clear();
    std::vector<TraceReport::Row> rows(kPhaseCount);
    // Marks the phases that had a span or a gesture. Only these become rows, so a phase that was
    // met for 0 seconds is still listed.
    std::vector<bool> met(kPhaseCount, false);
    for (int p = 0; p < kPhaseCount; ++p) rows[size_t(p)].phase = p;
    for (const auto& s : r.spans) {
        rows[size_t(s.phase)].seconds += s.end - s.start;
        met[size_t(s.phase)] = true;
    }
    // A wait belongs to the phase of the gesture that ended it. It is the player's: it starts
    // at the counted gesture before, or when the level took gestures again after that.
    double lastCounted = -1;
    // `ready` is a cursor into readyAt that only moves forward, which works because those times
    // were added in the order of the trace.
    size_t ready = 0;
    double readySince = -1;
    for (const auto& m : r.marks) {
        TraceReport::Row& row = rows[size_t(m.phase)];
        met[size_t(m.phase)] = true;
        // A hud gesture makes its phase appear but adds to no count and ends no wait.
        if (m.hud) continue;
        ++row.gestures;
        if (!m.counted) continue;
        ++row.counted;
        while (ready < r.readyAt.size() && r.readyAt[ready] <= m.pressed)
            readySince = r.readyAt[ready++];
        // The later of the two starts the wait. With ready times 5 and 9, a counted release at 7
        // and a press at 10, readySince is 9 and the wait is 1 second. With a press at 8,
        // readySince is 5, so the wait runs from the release at 7 and is again 1 second. While
        // both are still -1 there is nothing to measure from, and no wait is noted.
        const double from = std::max(lastCounted, readySince);
        if (from >= 0) row.longestWait = std::max(row.longestWait, std::max(0.0, m.pressed - from));
        lastCounted = m.released;
    }
    // Going by index puts the rows in the order of kReportPhases, not in the order the run met
    // them.
    for (int p = 0; p < kPhaseCount; ++p)
        if (met[size_t(p)]) r.rows.push_back(rows[size_t(p)]);
}

// What the lines build up, and the checks between lines.
class Reader {
  public:
    // Fills the caller's report in place, so `r` must outlive the reader.
    explicit Reader(TraceReport& r) : r_(r) {}

    void Line(const Json& line) {
        if (ended_) throw LineFault{"a line after the end line"};
        const unsigned long long frame = FrameNumber(line);
        const double time = TraceSeconds(line, "time");
        const std::string& kind = Text(line, "kind");
        // Equal values are fine, since one frame can write several lines. r_.end doubles as the
        // time of the latest line, whatever its kind, so it must be compared before it is
        // overwritten below.
        if (frame < lastFrame_ || time < r_.end)
            throw LineFault{"frame or time goes back: not the trace of one run"};
        lastFrame_ = frame;
        r_.end = time;
        r_.lastFrame = frame;
        if (kind == "phase") {
            const int p = Phase(line);
            // A phase line ends the span before it and opens one of zero length, whose end is set
            // by the next phase line or by Finish.
            if (!r_.spans.empty()) r_.spans.back().end = time;
            r_.spans.push_back({p, time, time, r_.lastFrame});
        } else if (kind == "gesture") {
            Gesture(line, time);
        } else if (kind == "ready") {
            const bool ready = Flag(line, "value");
            // Only a change from false to true is a moment when gestures were taken again; a
            // repeated true adds no time.
            if (ready && !ready_) r_.readyAt.push_back(time);
            ready_ = ready;
        } else if (kind == "progress") {
            const double v = Number(line, "value", false);
            r_.progress.push_back({time, v, Flag(line, "shown")});
        } else if (kind == "end") {
            ended_ = true;
        }
        // Other kinds (clicks, sounds, logs, ...) say nothing the report shows.
    }

    bool ended() const { return ended_; }

    // The last span has no phase line after it, so it ends with the last line read. This has to
    // happen before CountRows, which sums the spans' lengths.
    void Finish() {
        if (!r_.spans.empty()) r_.spans.back().end = r_.end;
        CountRows(r_);
    }

  private:
    // The line's time is that of the release, and the press is worked out from it: time 12.5 with
    // duration 0.5 gives a press at 12. A duration longer than the time gives a press at 0, not
    // before the run.
    void Gesture(const Json& line, double time) {
        const int p = Phase(line);
        const std::string& type = Text(line, "type");
        if (type != "tap" && type != "drag" && type != "hud")
            throw LineFault{"expected \"type\" tap, drag or hud"};
        const double duration = TraceSeconds(line, "duration");
        const double distance = Number(line, "distance");
        Point(line, "from");
        Point(line, "to");
        const bool counted = Flag(line, "counted");
        // Older traces carry no "moved".
        const double moved = line.contains("moved") ? std::min(1.0, Number(line, "moved")) : -1;
        // A hud gesture is kept as a tap and as not counted, whatever its line says. `moved` is at
        // most 1, and -1 tells that the line had none.
        r_.marks.push_back({p, type != "drag", counted && type != "hud",
                            std::max(0.0, time - duration), time, distance, type == "hud", moved});
    }

    TraceReport& r_;
    unsigned long long lastFrame_ = 0;
    bool ended_ = false;
    bool ready_ = false;
};

}  // namespace

Result<TraceReport> ReadTraceReport(std::string_view text, const std::string& name,
                                    bool stillWriting) {
    TraceReport report;
    report.name = name;
    Reader reader(report);
    size_t lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t newline = text.find('\n', at);
        const bool whole = newline != std::string_view::npos;
        const std::string line(text.substr(at, whole ? newline - at : std::string_view::npos));
        // Stepping past the newline means that a text ending in one yields no empty extra line.
        at = whole ? newline + 1 : text.size();
        ++lineNumber;
        const Result<Json, JsonTextFault> value = ParseJsonText<Json>(line, kLineNesting);
        std::string why;
        if (!value)
            why = "not a JSON line";
        else if (!value->is_object())
            why = "expected a JSON object";
        else
            try {
                reader.Line(*value);
            } catch (const LineFault& f) {
                why = f.what;
            }
        if (why.empty()) continue;
        // Tested before the cut-off case, so a text whose only line is cut off is an error and not
        // an empty report.
        if (lineNumber == 1) {
            return Error{name + ": not a trace (line 1: " + why + ")"};
        }
        if (!whole && !reader.ended()) {  // the writer ends every line: this one was cut off
            report.complete = false;
            report.incomplete = "its last line (" + std::to_string(lineNumber) + ") is cut off";
            break;
        }
        return Error{name + ":" + std::to_string(lineNumber) + ": " + why};
    }
    if (lineNumber == 0) {
        return Error{name + ": not a trace (it is empty)"};
    }
    // `complete` is already false after a cut-off line, and testing it keeps that more exact
    // reason from being replaced.
    if (report.complete && !reader.ended() && !stillWriting) {
        report.complete = false;
        report.incomplete = "it has no end line: the run was stopped before it closed the trace";
    }
    // Runs for incomplete traces too, so their rows cover what was read up to the last good line.
    reader.Finish();
    return report;
}

}  // namespace pr::app

namespace pr::app {

namespace {
// Two decimals: 3.14159 becomes "3.14". The largest time a trace may hold, 1e12, takes 16
// characters, so the buffer has room to spare.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// A negative wait means that none was measured.
std::string WaitText(double wait) {
    return wait < 0 ? std::string("-") : Seconds(wait);
}
}  // namespace

// Cuts the report down to the spans from the nearest "pull" before the last "complete" up to that
// "complete". For pull, complete, pull, complete, pull it keeps the third and fourth. Without a
// "pull" before it, the cut starts at the first span. When no level is complete it returns false
// and leaves the report as it was.
bool KeepLastFinishedLevel(TraceReport& r) {
    const int complete = PhaseIndex("complete"), pull = PhaseIndex("pull");
    size_t done = r.spans.size();
    for (size_t i = 0; i < r.spans.size(); ++i)
        if (r.spans[i].phase == complete) done = i;
    if (done == r.spans.size()) return false;
    size_t first = done;
    while (first > 0 && r.spans[first].phase != pull) --first;
    // Taken before the erasures below, which move the spans that `first` and `done` point at.
    const double t0 = r.spans[first].start, t1 = r.spans[done].end;
    r.firstFrame = r.spans[first].frame;
    // The level ends on the frame where the next phase began; with no next phase, the trace's last
    // frame stands.
    if (done + 1 < r.spans.size()) r.lastFrame = r.spans[done + 1].frame;
    r.start = t0;
    r.end = t1;
    // The tail goes first: erasing the front would shift the spans and make `done` wrong.
    r.spans.erase(r.spans.begin() + long(done) + 1, r.spans.end());
    r.spans.erase(r.spans.begin(), r.spans.begin() + long(first));
    // Gestures are chosen by their press, and one pressed exactly at t1 belongs to what comes
    // next. The progress and ready times below keep both ends.
    std::erase_if(r.marks, [&](const auto& m) { return m.pressed < t0 || m.pressed >= t1; });
    std::erase_if(r.progress, [&](const auto& p) { return p.time < t0 || p.time > t1; });
    std::erase_if(r.readyAt, [&](double t) { return t < t0 || t > t1; });
    // Counting anew also measures the waits without the gestures of earlier levels.
    CountRows(r);
    return true;
}

// Times and counts are summed, but the longest wait is the largest of the rows. Phase -1 is no
// index into kReportPhases, so the name "all" has to come from the caller.
TraceReport::Row ReportTotals(const TraceReport& r) {
    TraceReport::Row all{-1};
    for (const TraceReport::Row& row : r.rows) {
        all.seconds += row.seconds;
        all.gestures += row.gestures;
        all.counted += row.counted;
        all.longestWait = std::max(all.longestWait, row.longestWait);
    }
    return all;
}

std::string ReportTable(const TraceReport& r) {
    // The frame count is a difference: first frame 100 and last frame 160 show as 60.
    std::string out = r.name + ": " + std::to_string(r.lastFrame - r.firstFrame) + " frames, " +
                      Seconds(r.end - r.start) + " s of game time\n";
    if (!r.complete) out += "incomplete: " + r.incomplete + "\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-9s %9s %9s %8s %7s %17s\n", "phase", "time (s)", "gestures",
                  "counted", "wasted", "longest wait (s)");
    out += line;
    for (const TraceReport::Row& row : r.rows) {
        // The strings behind these c_str() calls are temporaries that live until snprintf returns,
        // which is just long enough. Wasted gestures are those not counted: 12 gestures with 9
        // counted show 3.
        std::snprintf(line, sizeof line, "%-9s %9s %9d %8d %7d %17s\n", kReportPhases[row.phase],
                      Seconds(row.seconds).c_str(), row.gestures, row.counted,
                      row.gestures - row.counted, WaitText(row.longestWait).c_str());
        out += line;
    }
    const TraceReport::Row all = ReportTotals(r);
    std::snprintf(line, sizeof line, "%-9s %9s %9d %8d %7d %17s\n", "all",
                  Seconds(all.seconds).c_str(), all.gestures, all.counted,
                  all.gestures - all.counted, WaitText(all.longestWait).c_str());
    out += line;
    return out;
}

namespace {
// Prints the reason itself when it returns nothing, so callers add no message and just return 1.
std::optional<TraceReport> ReadTraceFile(const std::filesystem::path& trace, bool stillWriting,
                                         std::FILE* err) {
    const Result<std::string, FileReadFault> text = ReadWholeFile(trace, kMaxTraceBytes);
    if (!text) {
        PrintFault(err, trace.string() + ": " + text.fault().why);
        return std::nullopt;
    }
    Result<TraceReport> report = ReadTraceReport(*text, trace.string(), stillWriting);
    if (!report) {
        PrintFault(err, report.error());
        return std::nullopt;
    }
    return *std::move(report);
}
}  // namespace

int WriteLevelReport(const std::filesystem::path& trace, const std::filesystem::path& page,
                     std::FILE* err) {
    std::optional<TraceReport> report = ReadTraceFile(trace, true, err);
    if (!report) return 1;
    // Set only after reading, so that a fault in the trace is reported under its path while the
    // page shows this name.
    report->name = "the level just played";
    if (!KeepLastFinishedLevel(*report)) {
        PrintFault(err, trace.string() + ": no level has been finished yet");
        return 1;
    }
    std::string error;
    if (!WriteFileAtomically(page, ReportPage(*report), error)) {
        PrintFault(err, error);
        return 1;
    }
    return 0;
}

namespace {
// Whether `page` is the trace itself under another name (a link, a hard link, "./x"): the same
// file by device and inode.
bool SameFile(const std::filesystem::path& trace, const std::filesystem::path& page) {
    struct stat a {
    }, b{};
    // stat follows symbolic links, which is how a link to the trace is recognised. A page that
    // does not exist yet makes the second call fail, and so counts as a different file.
    return ::stat(trace.c_str(), &a) == 0 && ::stat(page.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// 128 + the signal after one line, when a stop signal came (the page is whole or not there).
int Stopped(std::FILE* err, const char* when) {
    std::fprintf(err, "pipe-restore: --report: stopped by %s %s\n", StopSignalName(StopSignal()),
                 when);
    // The shell's convention for a run ended by a signal: 130 for SIGINT (2), 143 for SIGTERM
    // (15).
    return 128 + StopSignal();
}
}  // namespace

// Returns 0 when the page is written, 1 on a failed read or write, 2 when the page would replace
// its own trace, and 128 plus the signal when stopped.
int RunReport(const std::filesystem::path& trace, std::filesystem::path page, std::FILE* out,
              std::FILE* err) {
    const std::optional<TraceReport> report = ReadTraceFile(trace, false, err);
    if (!report) return 1;
    std::string error;
    // "run.jsonl" gives "run.html" beside it. A trace already called "run.html" would name itself,
    // so its page becomes "run.html.report.html".
    if (page.empty()) {
        page = trace;
        page.replace_extension(".html");
        if (page == trace) page += ".report.html";
    }
    // Has to come before anything opens or replaces `page`, or the trace would be lost.
    if (SameFile(trace, page)) {
        std::fprintf(err,
                     "pipe-restore: --out %s is the trace itself: the report would replace it\n",
                     page.string().c_str());
        return 2;
    }
    OutputKind kind = OutputKind::File;
    if (const std::string refused = OutputRefusal(page, kind); !refused.empty()) {
        PrintFault(err, "--out " + refused);
        return 1;
    }
    if (kind == OutputKind::StandardOutput) {
        // The page is what standard output holds then; the table would only spoil it.
        std::fflush(out);
        const int fd = OpenOutput(page, error);
        // A failed open skips the write, and the callback lets a long write give up once a stop
        // signal has come.
        const bool written =
            fd >= 0 && WriteOutput(fd, ReportPage(*report), [] { return StopSignal() != 0; });
        if (fd >= 0) ::close(fd);
        // Asked before `written`, so a stop is reported as one whether or not the page got out
        // whole.
        if (StopSignal() != 0) return Stopped(err, "while writing the page");
        if (written) return 0;
        PrintFault(err, error.empty() ? page.string() + ": " + std::strerror(errno) : error);
        return 1;
    }
    // What a report killed before its rename left in that folder, as a start does for the data
    // folder; a writer still at work keeps its file.
    RemoveLeftoverTemporaries(page.parent_path().empty() ? "." : page.parent_path());
    // The checks on both sides of the write let the message tell whether the page exists: here it
    // was not written, after the write it is there but the table is not printed.
    if (StopSignal() != 0) return Stopped(err, "before the page was written");
    if (!WriteFileAtomically(page, ReportPage(*report), error)) {
        PrintFault(err, error);
        return 1;
    }
    if (StopSignal() != 0) return Stopped(err, ("after writing the page " + page.string()).c_str());
    // Printed last, so the table and the page's path appear only once the page is in place.
    std::fputs(ReportTable(*report).c_str(), out);
    std::fprintf(out, "report %s\n", page.string().c_str());
    return 0;
}

}  // namespace pr::app

#if defined(__EMSCRIPTEN__)
// The page's report button calls this (Module._pr_write_level_report) and shows /report.html;
// the page always traces to /trace.jsonl when it offers the report.
extern "C" EMSCRIPTEN_KEEPALIVE int pr_write_level_report() {
    return pr::app::WriteLevelReport("/trace.jsonl", "/report.html", stderr);
}
#endif
