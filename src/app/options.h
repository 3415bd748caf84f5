#pragma once
// What a run of pipe-restore is asked to do: the options as read from its command line
// (command_line.h reads them).

#include <filesystem>
#include <utility>
#include <vector>

namespace pr::app {

// The ranges of the numbers the command line takes (a play script's `dt` too).
inline constexpr long kMaxFrames = 1000000000;
inline constexpr float kMinFrameStep = 0.0001f;  // --fixed-dt: 10,000 frames a second of game
inline constexpr long kMaxLevels = 1000000;
inline constexpr long kMaxEvery = 1000000;
inline constexpr long kMaxBenchFrames = 1000000;  // each frame's time is kept for the median
inline constexpr float kMaxScreenshotTime = 1000000;
inline constexpr float kMinRenderScale = 0.25f;
inline constexpr float kRenderScaleDefault = -1;  // Options::renderScale: not given
inline constexpr float kRenderScaleAuto = 0;      // Options::renderScale: --render-scale auto
enum class SmoothEdges { Default, On, Off };      // Options::smoothEdges: --smooth-edges

struct Options {
    bool help = false;
    bool headless = false;
    long frames = -1;  // -1: until the game ends or the window closes
    float fixedDt = 1.0f / 60.0f;
    std::filesystem::path dataDir;
    std::filesystem::path scene;  // a scene file to start with instead of build index 0
    std::filesystem::path play;   // play script
    std::filesystem::path trace;  // trace output
    bool autoplay = false;
    int levels = 1;
    int width = 540, height = 960;
    bool fullscreen = false;
    std::vector<std::pair<float, std::filesystem::path>> screenshotsAt;
    std::filesystem::path recordDir;
    int recordEvery = 1;
    std::filesystem::path phaseShots;  // with --autoplay: a screenshot at the end of each phase
    long benchFrames = 0;              // > 0: time that many frames and print their median and p95
    bool benchDetail = false;          // with benchFrames: also where a frame's time goes
    bool renderFloor = false;          // draw with every shading feature off (a cost floor)
    float renderScale = kRenderScaleDefault;         // the 3D pass's share of the window, per side
    SmoothEdges smoothEdges = SmoothEdges::Default;  // the 3D pass multisampled
    bool demo = false;                               // the built-in engine demo scene
    bool mute = false;                 // no sound this run, whatever the stored choice
    std::filesystem::path recordPlay;  // write the session as a play script
    bool watch = false;                // reload the current scene when its files change
    std::filesystem::path saveRead;    // print the text of this save file and exit
    std::filesystem::path saveWrite;   // write standard input to this save file and exit
    bool listTypes = false;            // print the catalogue of component types and exit
    std::filesystem::path report;      // write the playtest report of this trace and exit
    std::filesystem::path reportPage;  // with report: the page's file (default: TRACE.html)
};

// The render scale a run draws at (kRenderScaleAuto or a fixed scale): what --render-scale
// says, else dynamic resolution in a window on a display or in a page, and 1 wherever the
// pictures must come out the same on every run (offscreen, play scripts and autoplay,
// screenshots and recordings).
float RenderScaleFor(const Options& options, bool offscreen);
// Whether the 3D pass is multisampled: what --smooth-edges says, else where the pictures must
// come out the same on every run (as for the render scale), and not in a window or a page,
// where it costs the software renderer more than a frame has.
bool SmoothEdgesFor(const Options& options, bool offscreen);

}  // namespace pr::app
