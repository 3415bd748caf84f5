#pragma once
// Window backend: SDL2 for the window and input, OpenGL 3.3 core for drawing.
//
// The pieces are of their own: the window, its input, its sound and its frame clock in sdl/
// (window.h, input.h, audio.h, frame_pacer.h), the renderer, its framebuffers and the render
// scale in gl/ (renderer.h, frame_targets.h, render_scale.h). This puts them together: each
// frame it takes the events, paces, and draws the packet it is handed.
//
// Implemented:
//  [x] window, offscreen drivers, screen points (SdlWindow); closing the window ends the game
//      (PollEvents returns false); offscreen frames run at the fixed step, unpaced, so runs are
//      deterministic
//  [x] in a window (and a page) frames are drawn straight into the window's back buffer;
//      offscreen into a framebuffer object (GlFrameTargets). ReadFrame reads that object's
//      pixels back for the app's screenshots, after drawing a window's last packet into it
//  [x] smooth edges (BackendOptions::smoothEdges): the 3D pass drawn with 4 samples a pixel
//      into a target of its own at every scale, resolved into its texture before the stretch
//  [x] render scale (GlRenderScale): the 3D pass drawn at a share of the window's size per side
//      (0.25 to 1) into a target of its own and upscaled with filtering; the HUD and its text at
//      full size. A fixed scale, or dynamic resolution (BackendOptions::kAutoRenderScale) judged
//      on the frame's own work (the wait for its turn left out). A change of scale reallocates
//      the 3D target once; scale 1 draws the frame in one pass, as without it. Offscreen
//      the scale is BackendOptions::offscreenRenderScale
//  [x] a software rasteriser's worker threads pinned one to a core of their own when there
//      are enough (gl/rasteriser_threads.h; BackendOptions::pinRasteriserThreads)
//  [x] frame pacing at the target frame rate when pacing is on (off in play scripts); the
//      measured step is capped at 0.1 s (SdlFramePacer)
//  [x] input (SdlInput): mouse, the first finger, keys and the wheel, spread so that no quick
//      tap is lost; PushEvent queues events on SDL's own queue (tests, automation)
//  [x] renderer (SdlGlRenderer) draws a FramePacket (platform/render/frame_packet.h): lit
//      meshes (directional and point lights, colour, intensity, range), a shadow from the main
//      light, procedural surface textures, vertex colours, world sprites, particle bursts, the
//      HUD with procedural sprites, text (DejaVu via SDL2_ttf) and the three gradient shaders
//  [x] stats: triangles, the Draw's wall time and its wait for the GL, the phases' costs with
//      detail timing, the render scale
//  [x] depth of field (GlDepthOfField): with the packet's on, the 3D pass goes into a target
//      with its depth as a texture (at scale 1 too), a quarter-size copy of it is blurred, and
//      the stretch mixes the two by the blur each pixel's depth asks for; off (or at the
//      render floor), the frame is drawn as without it
//  [x] audio (SdlAudioDevice): the mixer through an SDL2 audio device, float samples; a device
//      that does not open leaves the game silent after one warning

#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/gl/depth_of_field.h"
#include "platform/backend/gl/frame_targets.h"
#include "platform/backend/gl/render_scale.h"
#include "platform/backend/sdl/audio.h"
#include "platform/backend/sdl/frame_pacer.h"
#include "platform/backend/sdl/input.h"
#include "platform/backend/sdl/window.h"

namespace pr {

class SdlGlRenderer;

class SdlGlBackend final : public Backend {
  public:
    SdlGlBackend();
    ~SdlGlBackend() override;

    bool Init(const BackendOptions& options, const BackendPorts& ports) override;
    bool PollEvents() override;
    float NextFrameStep(int targetFrameRate) override;
    FrameSize frameSize() const override;
    void Draw(const FramePacket& packet) override;
    bool ReadFrame(Picture& out) override;
    const BackendStats& stats() const override { return stats_; }
    void Shutdown() override;
    const char* name() const override { return "sdl_gl"; }
    void SetPacing(bool pace) override { pacer_.SetPacing(pace); }

    bool offscreen() const { return window_.offscreen(); }
    float pixelScale() const { return window_.pixelScale(); }
    bool audioOpen() const { return audio_.open(); }
    SdlGlRenderer* renderer() { return renderer_.get(); }
    // The render scale of BackendOptions, changed during the run (tests).
    void SetRenderScale(float scale);
    // How many times the 3D pass's own target has been given storage (once per new size).
    int sceneTargetAllocations() const { return targets_.sceneAllocations(); }
    // How many times the depth of field's targets have been given storage (once per new size).
    int depthOfFieldAllocations() const { return dof_.allocations(); }

    // Queues `e` for the next PollEvents; false before Init or for a key SDL has no code for.
    bool PushEvent(const WindowEvent& e);

    // Chooses the offscreen drivers when no display is there; true when it did. Called by Init.
    static bool PrepareDrivers() { return SdlWindow::PrepareDrivers(); }

  private:
    // The window's back buffer, or the frame object.
    void BindTarget(bool window) const;
    // The 3D pass into its own target at `scale` (multisampled, and resolved, with smooth
    // edges), upscaled into the window or the frame object (put in 1:1 at scale 1); the HUD
    // over it.
    void DrawScaled(const FramePacket& packet, float scale, bool window);
    // The 3D pass at `scale` into the depth of field's target, blurred off its focus and
    // stretched into the window or the frame object; the HUD over it.
    void DrawFocused(const FramePacket& packet, float scale, bool window);
    // The whole frame at `scale`, into the window's back buffer or the frame object.
    void DrawFrame(const FramePacket& packet, float scale, bool window);

    SdlWindow window_;
    SdlInput input_;
    SdlAudioDevice audio_;
    SdlFramePacer pacer_;
    InputState* inputState_ = nullptr;  // the app's, from Init
    std::unique_ptr<SdlGlRenderer> renderer_;
    GlFrameTargets targets_;
    GlDepthOfField dof_;
    bool depthOfField_ = false;  // the pass is built and the render floor is off
    GlRenderScale scale_;
    static constexpr int kSmoothSamples = 4;  // what WebGL 2 and the software renderer offer
    // Smooth edges: the 3D pass always goes into its own target, with this many samples (fewer
    // where the GL has fewer), and the window's buffer and the frame object need no depth.
    bool ownScenePass_ = false;
    int sceneSamples_ = 1;
    // The packet last drawn straight into the window, and its scale: a ReadFrame draws it
    // again into the frame object (the app keeps the packet until its next Draw).
    const FramePacket* shown_ = nullptr;
    float shownScale_ = 1;
    bool finishFrames_ = false;
    bool detailTiming_ = false;
    double postMs_ = 0;  // the depth of field's passes, with detail timing
    BackendStats stats_;
};

}  // namespace pr
