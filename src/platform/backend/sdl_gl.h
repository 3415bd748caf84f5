#pragma once
// Window backend: SDL2 for the window and input, OpenGL 3.3 core for drawing.
//
// Implemented:
//  [x] window: portrait 540x960 by default (BackendOptions width/height), resizable, fullscreen;
//      closing it ends the game (PollEvents returns false)
//  [x] offscreen: with neither $DISPLAY nor $WAYLAND_DISPLAY set, SDL's EGL "offscreen" video
//      driver and the "dummy" audio driver are chosen before SDL starts (a value the user already
//      set is kept); offscreen frames run at the fixed step, unpaced, so runs are deterministic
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
//  [x] input: mouse and the first finger drive the one pointer (points, origin bottom left);
//      mouse buttons 0 to 2; keys incl. the numeric keypad mapped to pr::Key; the wheel adds to
//      "Mouse ScrollWheel"; cursor visibility follows InputState::cursorVisible()
//  [x] a press and a release that arrive within one frame are spread over two frames, per
//      button and key, so no quick tap is lost
//  [x] PushEvent: mouse, wheel and key events queued on SDL's own queue (tests, automation)
//  [x] screen points: the game's screen size, pointer and canvases are in points, the portrait
//      540x960 reference fitted into the window (1 point = 1 pixel at the default size), so a
//      HUD laid out for the reference fits any window; drawing uses the real pixels
//  [x] renderer (SdlGlRenderer): lit meshes (directional and point lights, colour, intensity,
//      range), a shadow from the main light, procedural surface textures, vertex colours, world
//      sprites, particle bursts, the HUD with procedural sprites, text (DejaVu via SDL2_ttf) and
//      the three gradient shaders
//  [x] under the address sanitizer, leak checking pauses while it runs (the GL driver's own
//      allocations live as long as the process)
//  [ ] post-processing: the depth-of-field focus distance is kept as data, not drawn
//  [x] audio (SdlAudioDevice): the world's mixer through an SDL2 audio device, float samples;
//      a device that does not open leaves the game silent after one warning

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/detail/sdl_gl_audio.h"
#include "platform/backend/detail/sdl_gl_frame_timer.h"
#include "platform/backend/detail/sdl_gl_input.h"
#include "platform/backend/dynamic_resolution.h"
#include "platform/backend/frame_costs.h"
#include "platform/render/frame_builder.h"
#include "platform/render/frame_packet.h"

struct SDL_Window;
union SDL_Event;

namespace pr {

class SdlGlRenderer;

// An event as the window system delivers it, for tests and automation: positions in window
// coordinates (origin top left). SdlGlBackend::PushEvent puts it on SDL's own event queue, so
// it takes the same path as a person's input.
struct WindowEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Resize };
    Kind kind = Kind::MouseMove;
    int x = 0, y = 0;  // Resize: the window's new width and height, at once
    int button = 0;    // 0 left, 1 right, 2 middle
    float wheel = 0;
    Key key = Key::None;
};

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

    bool offscreen() const { return offscreen_; }
    float pixelScale() const { return pixelScale_; }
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
    static bool PrepareDrivers();

  private:
    void HandleEvent(const SDL_Event& e, World& world, bool& quit);
    void EnsureTarget(int width, int height);
    float WaitForFrame(World& world);  // the pacing wait; returns the frame's step
    void FinishFrame();                // waits until the GL has drawn the whole frame
    void EnsureSceneTarget(int width, int height);
    // The 3D pass into its own target at `scale_`, upscaled into the frame object; the HUD over it.
    void DrawScaled(int width, int height);
    // Feeds the frame's work (from PollEvents to here, less the wait for the frame) to dynamic
    // resolution.
    void JudgeFrame(std::chrono::steady_clock::time_point end);
    void PointerFromWindow(World& world, float x, float y);
    void UpdateScreenSize(World& world);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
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
    bool offscreen_ = false;
    bool sdlStarted_ = false;
    bool leakCheckPaused_ = false;
    float fixedStep_ = 1.0f / 60.0f;
    uint64_t lastCounter_ = 0;
    double lastRenderMs_ = 0;
    double lastFinishMs_ = 0;
    bool finishFrames_ = false;
    bool floor_ = false;
    bool detailTiming_ = false;
    FrameCosts costs_;
    bool rendered_ = false;
    bool cursorShown_ = true;
    int64_t fingerId_ = -1;
    InputSpreader spreader_;
    float pixelScale_ = 1;  // drawable pixels per screen point
    std::vector<unsigned char> pixels_;
    SdlAudioDevice audio_;
    FrameBuilder builder_;
    FramePacket packet_;  // each frame's, its storage kept
};

}  // namespace pr
