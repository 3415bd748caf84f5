#pragma once
// What the app needs from a platform backend. A backend knows no world: it is handed what it
// works on when it starts (BackendPorts), and each frame it fills the input, says how long the
// frame is and draws the frame packet the app built (platform/render/frame_packet.h). Every
// setting of a run comes in BackendOptions before the run; what a frame cost is read back from
// stats() after it.
//
// A backend implements:
//  [ ] Init: the options and the ports taken, the screen size written into the input state; false
//      (after an error on the log) when it cannot start
//  [ ] PollEvents: this frame's input into the input state; false once the user closed the game
//  [ ] NextFrameStep: the coming frame's step in seconds (a window may wait for its turn first)
//  [ ] frameSize: the drawable the next packet is built for
//  [ ] Draw: the packet drawn and shown; the frame's game time of sound mixed where no device
//      plays it (the packet carries the step)
//  [ ] ReadFrame: the last drawn frame's pixels, for the app's screenshots
//  [ ] stats: the last frame's figures
//  [ ] SetPacing, Shutdown, name, draws

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/backend/frame_costs.h"

namespace pr {

class ArtRegistry;
class AudioMixer;
class InputState;
class Logger;
struct FramePacket;
struct Picture;

struct BackendOptions {
    static constexpr float kAutoRenderScale = 0;  // renderScale: dynamic resolution
    static constexpr float kMinRenderScale = 0.25f;

    int width = 540;
    int height = 960;
    bool fullscreen = false;
    float fixedDeltaTime = 1.0f / 60.0f;
    bool audio = true;  // open the sound device (window backend; headless always mixes)
    bool pace = true;   // wait for the target frame rate (windowed, not in play scripts)
    std::string title;  // the window's, from the app
    std::filesystem::path assetsRoot;  // sprite and texture files; none read when empty
    const ArtRegistry* art = nullptr;  // the app's procedural art; not owned, outlives the backend

    // The share of the drawable's size, per side, that the 3D pass is drawn at: a fixed scale
    // (clamped to kMinRenderScale..1) or kAutoRenderScale.
    float renderScale = 1;
    // The same for a window drawn offscreen, where nobody sees it; renderScale when negative.
    float offscreenRenderScale = -1;
    // The 3D pass multisampled (4 samples a pixel, resolved before the HUD goes over it), in a
    // window (where its own back buffer then needs no depth) and offscreen.
    bool smoothEdges = false;
    bool offscreenSmoothEdges = false;
    // Debug: every shading feature off (flat colours, no shadow pass), the floor the full
    // look's cost is measured against.
    bool floor = false;
    // Each phase of a frame finished before the next and timed (BackendStats::costs); the
    // frame as a whole runs a little slower.
    bool detailTiming = false;
    // A software rasteriser's worker threads pinned one to a core (gl/rasteriser_threads.h).
    bool pinRasteriserThreads = true;
    // Each frame's GPU work waited for before Draw returns, for timing: a page's WebGL draws
    // later, in another process, so the time to issue its calls is not what a frame costs.
    // Offscreen frames are always finished.
    bool finishFrames = false;
};

// What a backend works on, the app's: not owned, all of it outlives the backend.
struct BackendPorts {
    Logger& log;        // what goes wrong is said here
    InputState& input;  // filled by PollEvents, with the screen size
    AudioMixer& mixer;  // played by the sound device, or mixed each frame without one
};

// The drawable a packet is built for.
struct FrameSize {
    int width = 1, height = 1;  // pixels
    float pixelScale = 1;       // pixels per screen point
};

// The last frame's figures; zero for what a backend does not measure.
struct BackendStats {
    long frames = 0;        // drawn since Init
    size_t triangles = 0;   // of the last frame, the shadow pass included
    double drawMs = 0;      // wall time of the last Draw, the wait for its GPU work included
    double finishMs = 0;    // of that, the wait for the GPU work (0 when not waited for)
    FrameCosts costs;       // with BackendOptions::detailTiming
    float renderScale = 1;  // the last frame's 3D pass
    bool renderScaleAuto = false;
    int renderScaleChanges = 0;  // made by dynamic resolution
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool Init(const BackendOptions& options, const BackendPorts& ports) = 0;
    // Feeds this frame's input into the input state. False when the user closed the game.
    virtual bool PollEvents() = 0;
    // The step of the coming frame, in seconds; a paced window waits for `targetFrameRate`.
    virtual float NextFrameStep(int targetFrameRate) = 0;
    virtual FrameSize frameSize() const = 0;
    virtual void Draw(const FramePacket& packet) = 0;
    // The last drawn frame, rows bottom to top, opaque. False when there is none (before the
    // first frame, after Shutdown, for a backend that draws nothing). Asked before the next
    // Draw, with the packet of the last one still as it was: a window backend that drew
    // straight into the window draws that packet again to read it.
    virtual bool ReadFrame(Picture& out) = 0;
    virtual const BackendStats& stats() const = 0;
    // False for a backend that draws nothing and so has no frame to read by design.
    virtual bool draws() const { return true; }
    virtual void Shutdown() = 0;
    virtual const char* name() const = 0;
    // Turns frame pacing on or off (play scripts run as fast as they can).
    virtual void SetPacing(bool pace) = 0;
};

}  // namespace pr
