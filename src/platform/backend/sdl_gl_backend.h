#pragma once
// Window backend: SDL2 for the window and input, OpenGL 3.3 core for drawing.
//
// The window, its input and its sound are pieces of their own (sdl/window.h, sdl/input.h,
// sdl/audio.h); this puts them together with the GL renderer, which draws the frame packet
// taken from the world each frame.
//
// Implemented:
//  [x] window, offscreen drivers, screen points (SdlWindow); closing the window ends the game
//      (PollEvents returns false); offscreen frames run at the fixed step, unpaced, so runs are
//      deterministic
//  [x] frames render into a framebuffer object that is then shown; Screenshot writes that
//      object's pixels as PNG (stb_image_write), creating the file's folder when missing
//  [x] render scale: the 3D pass drawn at a share of the window's size per side (0.25 to 1) into
//      a target of its own and upscaled with filtering; the HUD and its text at full size. A
//      fixed scale, or dynamic resolution (kAutoRenderScale): the backend times its own frames
//      (the work, not the wait for the next one; in a page, where WebGL draws later in another
//      process, also the GL's own time from timer queries where the browser has them) and
//      DynamicResolution picks a scale from the floor to 1. A change of scale reallocates the 3D
//      target once; scale 1 draws as before, straight into the frame object
//  [x] frame pacing at Time::targetFrameRate() when pacing is on (off in play scripts); the
//      measured step is capped at 0.1 s
//  [x] input (SdlInput): mouse, the first finger, keys and the wheel, spread so that no quick
//      tap is lost; PushEvent queues events on SDL's own queue (tests, automation)
//  [x] renderer (SdlGlRenderer) draws a FramePacket (platform/render/frame_packet.h): lit
//      meshes (directional and point lights, colour, intensity, range), a shadow from the main
//      light, procedural surface textures, vertex colours, world sprites, particle bursts, the
//      HUD with procedural sprites, text (DejaVu via SDL2_ttf) and the three gradient shaders
//  [ ] post-processing: the depth-of-field focus distance is kept as data, not drawn
//  [x] audio (SdlAudioDevice): the world's mixer through an SDL2 audio device, float samples;
//      a device that does not open leaves the game silent after one warning

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/frame_costs.h"
#include "platform/backend/gl/frame_timer.h"
#include "platform/backend/sdl/audio.h"
#include "platform/backend/sdl/input.h"
#include "platform/backend/sdl/window.h"
#include "platform/render/dynamic_resolution.h"
#include "platform/render/frame_builder.h"
#include "platform/render/frame_packet.h"

namespace pr {

class SdlGlRenderer;

class SdlGlBackend final : public Backend {
  public:
    static constexpr float kAutoRenderScale = 0;  // SetRenderScale: dynamic resolution
    static constexpr float kMinRenderScale = 0.25f;
    static constexpr float kAutoFloor = 0.5f;  // the least scale dynamic resolution picks

    SdlGlBackend();
    ~SdlGlBackend() override;

    bool Init(World& world, const BackendOptions& options) override;
    bool PollEvents(World& world) override;
    float NextFrameStep(World& world) override;
    void Render(World& world) override;
    bool Screenshot(World& world, const std::filesystem::path& file) override;
    void Shutdown() override;
    const char* name() const override { return "sdl_gl"; }
    void SetPacing(bool pace) override { pace_ = pace; }

    bool offscreen() const { return window_.offscreen(); }
    float pixelScale() const { return window_.pixelScale(); }
    // Triangles drawn by the last frame, the shadow pass included.
    size_t lastTriangles() const;
    // Wall time of the last Render call (drawing and the finish of the GL pipeline), in ms.
    double lastRenderMs() const { return lastRenderMs_; }
    // Waits for the GL to finish each frame's work before Render returns (a page's WebGL draws
    // later, in another process, so the time to issue its calls is not what a frame costs);
    // for timing, as it gives up the overlap of the next frame with this one's drawing.
    // Offscreen frames are always finished.
    void SetFinishFrames(bool on) { finishFrames_ = on; }
    // Of the last Render call: the wait for its GL work to finish, in ms (0 when not waited).
    double lastFinishMs() const { return lastFinishMs_; }
    SdlGlRenderer* renderer() { return renderer_.get(); }
    // Debug: draw with every shading feature off (flat colours, no shadow pass), the floor the
    // full look's cost is measured against. Taken before or after Init.
    void SetFloor(bool on);
    // Fills lastCosts() each frame, finishing each phase before the next (see frame_costs.h).
    void SetDetailTiming(bool on);
    const FrameCosts& lastCosts() const { return costs_; }
    bool audioOpen() const { return audio_.open(); }
    // The last rendered frame, RGBA rows bottom to top; false before the first frame.
    bool ReadFrame(std::vector<unsigned char>& rgba, int& width, int& height);

    // The share of the window's size, per side, that the 3D pass is drawn at: a fixed scale
    // (clamped to kMinRenderScale..1) or kAutoRenderScale. 1 unless set; taken at any time.
    void SetRenderScale(float scale);
    bool renderScaleAuto() const { return autoScale_; }
    // The scale the last frame's 3D pass was drawn at, and how often dynamic resolution has
    // changed it.
    float renderScale() const { return scale_; }
    int renderScaleChanges() const { return dynamic_.changes(); }
    // How many times the 3D pass's own target has been given storage (once per new size).
    int sceneTargetAllocations() const { return sceneAllocations_; }

    // Queues `e` for the next PollEvents; false before Init or for a key SDL has no code for.
    bool PushEvent(const WindowEvent& e);

    // Chooses the offscreen drivers when no display is there; true when it did. Called by Init.
    static bool PrepareDrivers() { return SdlWindow::PrepareDrivers(); }

  private:
    void EnsureTarget(int width, int height);
    float WaitForFrame(World& world);  // the pacing wait; returns the frame's step
    void FinishFrame();                // waits until the GL has drawn the whole frame
    void EnsureSceneTarget(int width, int height);
    // The 3D pass into its own target at `scale_`, upscaled into the frame object; the HUD over it.
    void DrawScaled(int width, int height);
    // Feeds the frame's work (from PollEvents to here, less the wait for the frame) to dynamic
    // resolution.
    void JudgeFrame(std::chrono::steady_clock::time_point end);

    SdlWindow window_;
    SdlInput input_;
    std::unique_ptr<SdlGlRenderer> renderer_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    unsigned sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    int sceneAllocations_ = 0;
    float scale_ = 1;
    bool autoScale_ = false;
    DynamicResolution dynamic_{DynamicResolution::Settings{kAutoFloor}};
    std::chrono::steady_clock::time_point pollStart_, stepEnd_;
    double pollMs_ = 0;
    uint32_t judgedLoads_ = 0;  // the scene load whose frames dynamic resolution has seen
    GlFrameTimer glTimer_;      // in a page: what the frames cost the GL
    double glMs_ = 0;           // the newest frame time it gave
    bool pace_ = true;
    float fixedStep_ = 1.0f / 60.0f;
    uint64_t lastCounter_ = 0;
    double lastRenderMs_ = 0;
    double lastFinishMs_ = 0;
    bool finishFrames_ = false;
    bool floor_ = false;
    bool detailTiming_ = false;
    FrameCosts costs_;
    bool rendered_ = false;
    std::vector<unsigned char> pixels_;
    SdlAudioDevice audio_;
    FrameBuilder builder_;
    FramePacket packet_;  // each frame's, its storage kept
    StopCheck stopRequested_ = nullptr;
};

}  // namespace pr
