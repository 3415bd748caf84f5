#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace pr::app {

const char* UsageText() {
    return R"(Usage: pipe-restore [options]

Restore a rusty motorbike exhaust pipe: tap, brush, cut, peel, repaint.

Options:
  --help                 print this help and exit
  --headless             run the frame loop without a window, at a fixed step (600 frames
                         unless --frames, --play or --autoplay say otherwise)
  --frames N             stop after N frames (up to 1000000000); a play script and
                         --autoplay run to their end whatever it says
  --fixed-dt S           frame step in seconds for headless runs and play scripts, from 0.0001
                         to 1 (default 1/60)
  --data-dir DIR         persistent data directory (also $PIPE_RESTORE_DATA_DIR)
  --scene FILE           start with this scene file instead of build index 0
  --demo                 run the built-in engine demo scene
  --play FILE            drive the game with a play script (see README); exit status 0 when
                         every expectation holds, 1 when one fails, 2 on a line that does not parse
  --trace FILE           write a trace of the level's events
  --autoplay             play whole levels by themselves (not with --play)
  --levels N             with --autoplay: how many levels, 1 to 1000000 (default 1)
  --size WxH             window size in pixels, 64 to 16384 each (default 540x960)
  --fullscreen           fullscreen window
  --mute                 start without sound (M mutes and unmutes; the choice is kept)
  --screenshot-at S:FILE write a PNG of the frame at game time S (repeatable)
  --record DIR           write every Nth frame as a PNG into DIR
  --every N              with --record: the N, 1 to 1000000 (default 1)
  --phase-shots DIR      with --autoplay: PNGs of the first level's start, of each phase's end
                         and of the completion screen, DIR/0-start.png to DIR/7-complete.png
  --bench-frames N       run N frames (up to 1000000) and print "frame-ms median=<m> p95=<p>"
                         of their wall time
  --bench-detail         with --bench-frames: also print where a frame's time goes (median and
                         95th percentile of each phase, what happened, the slowest frames; each
                         phase is finished before the next starts, so frames run a little slower)
  --render-floor         draw with every shading feature off (flat colours, no shadow), the
                         floor that --bench-frames compares the full look against
  --record-play FILE     write the session as a play script that replays it exactly (the game
                         runs at the fixed step while recording)
  --watch                reload the current scene when its file or a file it includes changes
  --save-read FILE       print the JSON text held in a save file and exit (1 when the file is
                         not a save, with the reason)
  --save-write FILE      write the JSON text on standard input to FILE as a save, compact, in
                         the given member order, and exit (1 on a bad text or a failed write)
)";
}

namespace {
bool ToLong(const char* s, long& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}
std::string Text(long n) {
    return std::to_string(n);
}
bool ToFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    struct {
        bool levels = false, every = false, phaseShots = false;
    } given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("a number of frames");
            if (!v || !ToLong(v, n) || n < 0 || n > kMaxFrames) {
                if (error.empty())
                    error = "--frames needs a whole number from 0 to " + Text(kMaxFrames);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--fixed-dt") {
            const char* v = value("seconds");
            if (!v || !ToFloat(v, o.fixedDt) || !(o.fixedDt >= kMinFrameStep) || o.fixedDt > 1) {
                if (error.empty()) error = "--fixed-dt needs seconds from 0.0001 to 1";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--scene") {
            const char* v = value("a scene file");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--save-read" || a == "--save-write") {
            const char* v = value("a save file");
            if (!v || !*v) {
                if (error.empty()) error = a + " needs a save file";
                return std::nullopt;
            }
            (a == "--save-read" ? o.saveRead : o.saveWrite) = v;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--play") {
            const char* v = value("a play script");
            if (!v) return std::nullopt;
            o.play = v;
        } else if (a == "--trace") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.trace = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            const char* v = value("a number of levels");
            if (!v || !ToLong(v, n) || n < 1 || n > kMaxLevels) {
                if (error.empty())
                    error = "--levels needs a whole number from 1 to " + Text(kMaxLevels);
                return std::nullopt;
            }
            o.levels = static_cast<int>(n);
            given.levels = true;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            const std::string s = v;
            const auto x = s.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ToLong(s.substr(0, x).c_str(), w) ||
                !ToLong(s.substr(x + 1).c_str(), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size needs WxH with W and H from 64 to 16384, for instance 540x960";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot-at") {
            const char* v = value("SECONDS:FILE");
            if (!v) return std::nullopt;
            const std::string s = v;
            const auto c = s.find(':');
            float t = 0;
            if (c == std::string::npos || c + 1 >= s.size() ||
                !ToFloat(s.substr(0, c).c_str(), t) || !(t >= 0) || t > kMaxScreenshotTime) {
                error = "--screenshot-at needs SECONDS:FILE with SECONDS from 0 to " +
                        Text(long(kMaxScreenshotTime)) + ", for instance 2.5:out/start.png";
                return std::nullopt;
            }
            o.screenshotsAt.emplace_back(t, s.substr(c + 1));
        } else if (a == "--record") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            o.recordDir = v;
        } else if (a == "--every") {
            const char* v = value("a number of frames");
            if (!v || !ToLong(v, n) || n < 1 || n > kMaxEvery) {
                if (error.empty())
                    error = "--every needs a whole number from 1 to " + Text(kMaxEvery);
                return std::nullopt;
            }
            o.recordEvery = static_cast<int>(n);
            given.every = true;
        } else if (a == "--phase-shots") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            o.phaseShots = v;
            given.phaseShots = true;
        } else if (a == "--record-play") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.recordPlay = v;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--bench-frames") {
            const char* v = value("a number of frames");
            if (!v || !ToLong(v, n) || n < 1 || n > kMaxBenchFrames) {
                if (error.empty())
                    error =
                        "--bench-frames needs a whole number from 1 to " + Text(kMaxBenchFrames);
                return std::nullopt;
            }
            o.benchFrames = n;
        } else if (a == "--bench-detail") {
            o.benchDetail = true;
        } else if (a == "--render-floor") {
            o.renderFloor = true;
        } else {
            error = "unknown option " + (a.size() > 100 ? a.substr(0, 100) + "..." : a) +
                    " (see --help)";
            return std::nullopt;
        }
    }
    // An option that only means something beside another would otherwise be dropped unseen.
    if (given.levels && !o.autoplay) error = "--levels goes with --autoplay";
    if (given.phaseShots && !o.autoplay) error = "--phase-shots goes with --autoplay";
    if (given.every && o.recordDir.empty()) error = "--every goes with --record DIR";
    if (o.benchDetail && o.benchFrames <= 0) error = "--bench-detail goes with --bench-frames N";
    // Two scripts cannot both drive the game; a play script can say `auto level` itself.
    if (!o.play.empty() && o.autoplay) error = "--play and --autoplay do not go together";
    // Both name the scene to start with; the scene file would win unseen.
    if (o.demo && !o.scene.empty()) error = "--demo and --scene do not go together";
    // Each save tool is a whole run of its own: the second would be dropped unseen.
    if (!o.saveRead.empty() && !o.saveWrite.empty())
        error = "--save-read and --save-write do not go together";
    if (!error.empty()) return std::nullopt;
    return o;
}

}  // namespace pr::app
