/*
 * Holds the command line's options as one table and the setters that its rows point to.
 * ParseOptions finds a row by name, fetches a value if the row asks for one, and calls the row's
 * setter, which checks the text and stores it in the Options being read or returns a one-line
 * error. Setters judge their own value alone; the `...Given` flags they leave behind let
 * ParseOptions check combinations once the whole line is read. UsageText prints the same rows, so
 * parsing and help share one list of names.
 */
#include "app/option_table.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace pr::app {

namespace {

// The whole text must be the number: "12x" stops short of the end and fails, as do an empty text,
// a leading space or plus sign, and a value too large for long. `out` can change even on failure,
// since "12x" stores 12 first.
bool ToLong(const char* s, long& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// strtof also takes "nan", "inf" and exponents, so a caller needs a range test that a NaN fails.
// `end != s` refuses an empty text, where nothing was read.
bool ToFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s;
}

// A whole number in [min, max], else "NAME needs a whole number from MIN to MAX".
Result<void> WholeIn(const char* name, const char* v, long min, long max, long& out) {
    // The range is tested only once the text has parsed. A number out of range stays in `out`, but
    // ParseOptions returns the error instead of the options.
    if (ToLong(v, out) && out >= min && out <= max) return {};
    return Error{std::string(name) + " needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max)};
}

using Into = OptionsBeingRead;

Result<void> SetFrames(Into& in, const char* v) {
    return WholeIn("--frames", v, 0, kMaxFrames, in.options.frames);
}

Result<void> SetFixedDt(Into& in, const char* v) {
    float& dt = in.options.fixedDt;
    // The comparisons are written so that a NaN makes them false and is refused.
    if (ToFloat(v, dt) && dt >= kMinFrameStep && dt <= 1) return {};
    return Error{"--fixed-dt needs seconds from 0.0001 to 1"};
}

Result<void> SetLevels(Into& in, const char* v) {
    // The number is read as a long and checked against its limits before the cast, so narrowing it
    // to int loses nothing.
    long n = 0;
    if (Result<void> whole = WholeIn("--levels", v, 1, kMaxLevels, n); !whole) return whole;
    in.options.levels = static_cast<int>(n);
    // The default is also 1, so the value alone cannot show that --levels was given; ParseOptions
    // needs the flag to refuse it without --autoplay.
    in.levelsGiven = true;
    return {};
}

Result<void> SetSize(Into& in, const char* v) {
    const std::string s = v;
    // The first x splits the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2",
    // which ToLong refuses. A missing side is an empty text and fails the same way.
    const auto x = s.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ToLong(s.substr(0, x).c_str(), w) ||
        !ToLong(s.substr(x + 1).c_str(), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
        return Error{"--size needs WxH with W and H from 64 to 16384, for instance 540x960"};
    }
    // Both sides have passed before either is stored, so a bad height never leaves a new width
    // behind.
    in.options.width = static_cast<int>(w);
    in.options.height = static_cast<int>(h);
    return {};
}

Result<void> SetScreenshotAt(Into& in, const char* v) {
    const std::string s = v;
    // Only the first colon separates, so the file name may hold others: "2.5:out/a:b.png" is time
    // 2.5 and file "out/a:b.png".
    const auto c = s.find(':');
    float t = 0;
    // `c + 1 >= s.size()` refuses an empty file name, and `!(t >= 0)` catches a NaN as well as a
    // negative time, which `t < 0` would let through.
    if (c == std::string::npos || c + 1 >= s.size() || !ToFloat(s.substr(0, c).c_str(), t) ||
        !(t >= 0) || t > kMaxScreenshotTime) {
        return Error{"--screenshot-at needs SECONDS:FILE with SECONDS from 0 to " +
                     std::to_string(long(kMaxScreenshotTime)) + ", for instance 2.5:out/start.png"};
    }
    // Repeated options add up in the order given, not sorted by time.
    in.options.screenshotsAt.emplace_back(t, s.substr(c + 1));
    return {};
}

Result<void> SetEvery(Into& in, const char* v) {
    long n = 0;
    if (Result<void> whole = WholeIn("--every", v, 1, kMaxEvery, n); !whole) return whole;
    in.options.recordEvery = static_cast<int>(n);
    in.everyGiven = true;
    return {};
}

Result<void> SetPhaseShots(Into& in, const char* v) {
    in.options.phaseShots = v;
    // The flag is set even for an empty directory name, so --phase-shots without --autoplay is
    // refused either way.
    in.phaseShotsGiven = true;
    return {};
}

Result<void> SetRenderScale(Into& in, const char* v) {
    float scale = 0;
    // The word is tried before the number, as ToFloat would refuse it. Its marker value shares the
    // field with real scales, so a reader of `renderScale` must test for it first.
    if (std::strcmp(v, "auto") == 0) {
        in.options.renderScale = kRenderScaleAuto;
    } else if (ToFloat(v, scale) && scale >= kMinRenderScale && scale <= 1) {
        in.options.renderScale = scale;
    } else {
        return Error{"--render-scale needs auto or a scale from 0.25 to 1"};
    }
    return {};
}

Result<void> SetSmoothEdges(Into& in, const char* v) {
    // The match is exact: "ON" or "1" is refused.
    if (std::strcmp(v, "on") == 0) {
        in.options.smoothEdges = SmoothEdges::On;
    } else if (std::strcmp(v, "off") == 0) {
        in.options.smoothEdges = SmoothEdges::Off;
    } else {
        return Error{"--smooth-edges needs on or off"};
    }
    return {};
}

Result<void> SetBenchFrames(Into& in, const char* v) {
    // The minimum is 1 because ParseOptions takes a count of 0 or less to mean that --bench-frames
    // was not given, and then refuses --bench-detail.
    return WholeIn("--bench-frames", v, 1, kMaxBenchFrames, in.options.benchFrames);
}

// A save tool's file: an empty name would read or replace whatever the system makes of it.
Result<void> SaveFile(const char* name, const char* v, std::filesystem::path& out) {
    // An empty path is also how main tells that a save tool was not asked for, so letting one
    // through would start the game instead of the tool.
    if (!*v) {
        return Error{std::string(name) + " needs a save file"};
    }
    out = v;
    return {};
}

// A file a tool of its own reads or writes: an empty name would be whatever the system makes
// of it.
Result<void> ToolFile(const char* name, const char* v, std::filesystem::path& out) {
    // For --report, too, an empty path means "not given" to main and ParseOptions.
    if (!*v) {
        return Error{std::string(name) + " needs a file"};
    }
    out = v;
    return {};
}

// A switch or a value that is taken as given: one member of Options.
template <bool Options::*member>
Result<void> Switch(Into& in, const char*) {
    // The member is a template argument, so each use is a plain function that fits a row's setter.
    // The value is ignored: ParseOptions passes null for a row without one.
    in.options.*member = true;
    return {};
}
template <std::filesystem::path Options::*member>
Result<void> Path(Into& in, const char* v) {
    // No check is made here: an empty text is stored as an empty path, which tests such as
    // `recordDir.empty()` read as the option not being given.
    in.options.*member = v;
    return {};
}

// A row holds the name, the value's placeholder, the words after "needs" in the error for a
// missing value, the help, the setter and, for some, an alias. A null placeholder marks a switch,
// so the next argument is not consumed. Rows print in this order, and a newline in the help
// continues in the text column. The limits in the help are typed by hand, so a change to a
// constant such as kMaxFrames has to be repeated here.
const OptionRow kOptions[] = {
    {"--help", nullptr, nullptr, "print this help and exit", Switch<&Options::help>, "-h"},
    {"--headless", nullptr, nullptr,
     "run the frame loop without a window, at a fixed step (600 frames\n"
     "unless --frames, --play or --autoplay say otherwise)",
     Switch<&Options::headless>},
    {"--frames", "N", "a number of frames",
     "stop after N frames (up to 1000000000); a play script and\n"
     "--autoplay run to their end whatever it says",
     SetFrames},
    {"--fixed-dt", "S", "seconds",
     "frame step in seconds for headless runs and play scripts, from 0.0001\n"
     "to 1 (default 1/60)",
     SetFixedDt},
    {"--data-dir", "DIR", "a directory", "persistent data directory (also $PIPE_RESTORE_DATA_DIR)",
     Path<&Options::dataDir>},
    {"--scene", "FILE", "a scene file", "start with this scene file instead of build index 0",
     Path<&Options::scene>},
    {"--demo", nullptr, nullptr, "run the built-in engine demo scene", Switch<&Options::demo>},
    {"--play", "FILE", "a play script",
     "drive the game with a play script (see README); exit status 0 when\n"
     "every expectation holds, 1 when one fails, 2 on a line that does not parse",
     Path<&Options::play>},
    {"--trace", "FILE", "a file", "write a trace of the level's events", Path<&Options::trace>},
    {"--autoplay", nullptr, nullptr, "play whole levels by themselves (not with --play)",
     Switch<&Options::autoplay>},
    {"--levels", "N", "a number of levels",
     "with --autoplay: how many levels, 1 to 1000000 (default 1)", SetLevels},
    {"--size", "WxH", "WxH", "window size in pixels, 64 to 16384 each (default 540x960)", SetSize},
    {"--fullscreen", nullptr, nullptr, "fullscreen window", Switch<&Options::fullscreen>},
    {"--mute", nullptr, nullptr, "start without sound (M mutes and unmutes; the choice is kept)",
     Switch<&Options::mute>},
    {"--screenshot-at", "S:FILE", "SECONDS:FILE",
     "write a PNG of the frame at game time S (repeatable)", SetScreenshotAt},
    {"--record", "DIR", "a directory", "write every Nth frame as a PNG into DIR",
     Path<&Options::recordDir>},
    {"--every", "N", "a number of frames", "with --record: the N, 1 to 1000000 (default 1)",
     SetEvery},
    {"--phase-shots", "DIR", "a directory",
     "with --autoplay: PNGs of the first level's start, of each phase's end\n"
     "and of the completion screen, DIR/0-start.png to DIR/7-complete.png",
     SetPhaseShots},
    {"--bench-frames", "N", "a number of frames",
     "run N frames (up to 1000000) and print \"frame-ms median=<m> p95=<p>\"\n"
     "of their wall time",
     SetBenchFrames},
    {"--bench-detail", nullptr, nullptr,
     "with --bench-frames: also print where a frame's time goes (median and\n"
     "95th percentile of each phase, what happened, the slowest frames; each\n"
     "phase is finished before the next starts, so frames run a little slower)",
     Switch<&Options::benchDetail>},
    {"--render-floor", nullptr, nullptr,
     "draw with every shading feature off (flat colours, no shadow), the\n"
     "floor that --bench-frames compares the full look against",
     Switch<&Options::renderFloor>},
    {"--render-scale", "S", "auto or a scale",
     "draw the 3D scene at S (0.25 to 1) of the window's size per side,\n"
     "upscaled, the HUD at full size; auto: chosen as frames go, from 0.5 to\n"
     "1, to keep 60 frames a second (the default in a window and a page;\n"
     "offscreen, play scripts, autoplay and screenshots draw at 1)",
     SetRenderScale},
    {"--smooth-edges", "on|off", "on or off",
     "draw the 3D scene with 4 samples a pixel: no stair-stepped edges (off\n"
     "by default in a window and a page, where the software renderer cannot\n"
     "afford it; on offscreen, in play scripts, autoplay and screenshots)",
     SetSmoothEdges},
    {"--record-play", "FILE", "a file",
     "write the session as a play script that replays it exactly (the game\n"
     "runs at the fixed step while recording)",
     Path<&Options::recordPlay>},
    {"--watch", nullptr, nullptr,
     "reload the current scene when its file or a file it includes changes",
     Switch<&Options::watch>},
    {"--save-read", "FILE", "a save file",
     "print the JSON text held in a save file and exit (1 when the file is\n"
     "not a save, with the reason)",
     [](Into& in, const char* v) { return SaveFile("--save-read", v, in.options.saveRead); }},
    {"--save-write", "FILE", "a save file",
     "write the JSON text on standard input to FILE as a save, compact, in\n"
     "the given member order, and exit (1 on a bad text or a failed write)",
     [](Into& in, const char* v) { return SaveFile("--save-write", v, in.options.saveWrite); }},
    {"--list-types", nullptr, nullptr,
     "print the catalogue of the component types a scene file may use, with\n"
     "their fields and methods, as docs/components.md holds it, and exit",
     Switch<&Options::listTypes>},
    {"--report", "TRACE", "a trace file",
     "write the playtest report of a trace as one HTML page (TRACE with\n"
     ".html, or --out FILE), print its table of phases and exit (1 when the\n"
     "file is not a trace, with the reason)",
     [](Into& in, const char* v) { return ToolFile("--report", v, in.options.report); }},
    {"--out", "FILE", "a file", "with --report: the page's file",
     [](Into& in, const char* v) { return ToolFile("--out", v, in.options.reportPage); }},
};

}  // namespace

// The span views a static array, so it and pointers to its rows stay valid for the whole run.
std::span<const OptionRow> OptionTable() {
    return kOptions;
}

// The whole word must match a name or an alias, so "--frames=5" is not found and the value has to
// be the next argument. Null means an unknown option, which ParseOptions turns into its error.
const OptionRow* FindOption(const std::string& word) {
    for (const OptionRow& row : kOptions)
        if (word == row.name || (row.alias && word == row.alias)) return &row;
    return nullptr;
}

}  // namespace pr::app
