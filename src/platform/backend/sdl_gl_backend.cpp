/*
 * Ties the window, input, sound, frame clock and OpenGL renderer into one backend. Init opens the
 * window before it builds the renderer, and Shutdown undoes this with the window last. Draw hands
 * each packet to DrawFrame, which takes one of three paths: through the depth of field, through a
 * 3D target of its own, or straight into the destination. The destination is the window's buffer
 * or an offscreen frame object. Draw remembers a packet shown in the window so that ReadFrame can
 * draw it again into the frame object.
 */
#include "platform/backend/sdl_gl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/rasteriser_threads.h"
#include "platform/backend/gl/renderer.h"
#include "platform/core/log.h"
#include "platform/render/frame_packet.h"

namespace pr {

namespace {
double MsBetween(std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

// Defined here and not in the header, where the renderer is only declared: the unique_ptr needs
// the full type to delete it.
SdlGlBackend::SdlGlBackend() = default;
SdlGlBackend::~SdlGlBackend() {
    Shutdown();
}

// On false after the window has opened, it stays open until Shutdown or the destructor closes it.
bool SdlGlBackend::Init(const BackendOptions& options, const BackendPorts& ports) {
    if (!window_.Open(options, ports.log)) return false;
    renderer_ = std::make_unique<SdlGlRenderer>();
    renderer_->SetAssets(options.assetsRoot, options.art);
    renderer_->SetFloor(options.floor);
    renderer_->SetDetailTiming(options.detailTiming);
    std::string error;
    if (!renderer_->Init(error)) {
        ports.log.Write(LogLevel::Error, "renderer: " + error);
        return false;
    }
    // The context's software rasteriser (if it is one) has started its workers by now.
    if (options.pinRasteriserThreads) gl::PinRasteriserThreads();
    // Depth of field is a shading feature: the render floor goes without it.
    depthOfField_ = !options.floor && dof_.Init(error);
    if (!options.floor && !depthOfField_)
        ports.log.Write(LogLevel::Warning, "depth of field off: " + error);
    // Kept as a pointer, so the app's input state must outlive this backend's use of it, up to
    // Shutdown.
    inputState_ = &ports.input;
    window_.UpdateScreenSize(ports.input);
    scale_.Start();
    // Cleared before SetRenderScale, which writes the scale into it.
    stats_ = {};
    // A negative offscreen scale means none was given, and the ordinary one applies.
    const bool offscreenScale = window_.offscreen() && options.offscreenRenderScale >= 0;
    SetRenderScale(offscreenScale ? options.offscreenRenderScale : options.renderScale);
    ownScenePass_ = window_.offscreen() ? options.offscreenSmoothEdges : options.smoothEdges;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At most 4, fewer where the GL has fewer: a limit of 8 gives 4, a limit of 2 gives 2. The
    // lower bound covers a query that leaves 0.
    sceneSamples_ = ownScenePass_ ? std::clamp(int(maxSamples), 1, kSmoothSamples) : 1;
    pacer_.Start(options.fixedDeltaTime, options.pace);
    finishFrames_ = options.finishFrames;
    detailTiming_ = options.detailTiming;
    if (options.audio) audio_.Open(ports.mixer, ports.log);  // else: silent
    return true;
}

// May run again, as it does when the destructor follows an explicit call. The GL objects go before
// the window, because deleting them needs its context.
void SdlGlBackend::Shutdown() {
    audio_.Close();
    if (window_.open()) scale_.Stop();
    if (renderer_) {
        renderer_->Shutdown();
        renderer_.reset();
    }
    targets_.Release();
    dof_.Release();
    window_.Close();
    inputState_ = nullptr;
}

bool SdlGlBackend::PushEvent(const WindowEvent& e) {
    return input_.Push(window_, e);
}

bool SdlGlBackend::PollEvents() {
    // Before Init and after Shutdown this reads as a closed window.
    if (!window_.open() || !inputState_) return false;
    pacer_.EventsStart();
    const bool open = input_.Poll(window_, *inputState_);
    pacer_.EventsEnd();
    return open;
}

float SdlGlBackend::NextFrameStep(int targetFrameRate) {
    return pacer_.NextStep(targetFrameRate, window_.offscreen());
}

FrameSize SdlGlBackend::frameSize() const {
    FrameSize size;
    window_.DrawableSize(size.width, size.height);
    size.pixelScale = window_.pixelScale();
    return size;
}

void SdlGlBackend::BindTarget(bool window) const {
    if (window)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else
        targets_.BindFrame();
}

void SdlGlBackend::DrawScaled(const FramePacket& packet, float scale, bool window) {
    const int width = packet.width, height = packet.height;
    // At least one pixel, since a small window at a low scale could round to 0; 1280 at 0.75 gives
    // 960.
    const int w = std::max(1, int(std::lround(float(width) * scale)));
    const int h = std::max(1, int(std::lround(float(height) * scale)));
    targets_.EnsureScene(w, h, sceneSamples_);
    renderer_->BeginFrame(packet);
    targets_.BindScene();
    renderer_->DrawScenePass(w, h);
    targets_.ResolveScene();
    // The scene target was bound until now; the stretch and the HUD belong in the destination, the
    // HUD last so that it stays sharp at full size.
    BindTarget(window);
    renderer_->DrawUpscaled(targets_.sceneColour(), width, height);
    renderer_->DrawHudPass(width, height);
    renderer_->EndFrame();
}

void SdlGlBackend::DrawFocused(const FramePacket& packet, float scale, bool window) {
    const int width = packet.width, height = packet.height;
    const int w = std::max(1, int(std::lround(float(width) * scale)));
    const int h = std::max(1, int(std::lround(float(height) * scale)));
    renderer_->BeginFrame(packet);
    if (sceneSamples_ > 1) {
        // Smooth edges: drawn multisampled, then its colour and one depth a pixel resolved
        // into the depth of field's own target, which reads that depth as a texture.
        targets_.EnsureScene(w, h, sceneSamples_);
        targets_.BindScene();
        renderer_->DrawScenePass(w, h);
        // Bound before the resolve, which writes into whatever framebuffer is bound.
        dof_.BindScene(w, h);
        targets_.ResolveSceneIntoBound();
    } else {
        dof_.BindScene(w, h);
        renderer_->DrawScenePass(w, h);
    }
    auto lap = std::chrono::steady_clock::now();
    dof_.Blur(packet.depthOfField);
    BindTarget(window);
    dof_.Compose(packet.depthOfField, width, height);
    if (detailTiming_) {
        // GL calls return before their work is done, so the time means little without a wait. The
        // wait stalls the frame, hence only with detail timing.
        glFinish();
        postMs_ = MsBetween(lap, std::chrono::steady_clock::now());
    }
    renderer_->DrawHudPass(width, height);
    renderer_->EndFrame();
}

void SdlGlBackend::DrawFrame(const FramePacket& packet, float scale, bool window) {
    // The frame object gets a depth buffer only when the 3D pass may be drawn straight into it.
    if (!window) targets_.EnsureFrame(packet.width, packet.height, !ownScenePass_);
    // So a frame without depth of field reports no cost for it.
    postMs_ = 0;
    if (depthOfField_ && packet.hasCamera && packet.depthOfField.on) {
        DrawFocused(packet, scale, window);
    } else if (scale < 1 || ownScenePass_) {
        DrawScaled(packet, scale, window);
    } else {
        BindTarget(window);
        renderer_->Draw(packet, packet.width, packet.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SdlGlBackend::Draw(const FramePacket& packet) {
    if (!window_.open() || !renderer_) return;
    const auto start = std::chrono::steady_clock::now();
    scale_.BeginFrame();
    // In a window (and a page) the frame goes straight into the window's own back buffer, with
    // no copy of a whole frame before the swap; offscreen, where nobody sees that buffer, into
    // the frame object that screenshots read.
    const bool window = !window_.offscreen();
    DrawFrame(packet, scale_.scale(), window);
    // Only the address is kept: the packet must stay alive and unchanged until the next Draw or a
    // ReadFrame.
    shown_ = window ? &packet : nullptr;
    // Stored now because Judge may change the scale below, and a redraw must use this frame's.
    shownScale_ = scale_.scale();
    const auto shown = std::chrono::steady_clock::now();
    scale_.EndFrame();
    const auto issued = std::chrono::steady_clock::now();
    // Offscreen frames always wait for the GL; a window's only when asked to.
    const bool finish = !window || finishFrames_;
    if (finish) targets_.Finish(window);
    window_.Swap();
    const auto end = std::chrono::steady_clock::now();
    ++stats_.frames;
    stats_.triangles = renderer_->trianglesLastFrame();
    // Covers the wait and the swap together; 0 when there was no wait.
    stats_.finishMs = finish ? MsBetween(issued, end) : 0;
    stats_.drawMs = MsBetween(start, end);
    if (detailTiming_) {
        // Copied first, as the lines below add to it and fill in what the renderer does not
        // measure.
        stats_.costs = renderer_->lastCosts();
        stats_.costs.scene += packet.buildMs;
        stats_.costs.present = MsBetween(shown, end);
        stats_.costs.post = postMs_;
    }
    scale_.Judge(pacer_.WorkMs(end), end, packet.newScene);
    // Read after Judge, so this is the scale for the next frame and may differ from the one just
    // drawn.
    stats_.renderScale = scale_.scale();
    stats_.renderScaleAuto = scale_.automatic();
    stats_.renderScaleChanges = scale_.changes();
}

void SdlGlBackend::SetRenderScale(float scale) {
    scale_.Set(scale);
    stats_.renderScale = scale_.scale();
    stats_.renderScaleAuto = scale_.automatic();
}

// False until a first frame has been drawn.
bool SdlGlBackend::ReadFrame(Picture& out) {
    if (!window_.open() || !renderer_ || stats_.frames == 0) return false;
    if (shown_) {
        // A window's frame went to its own buffer, which the swap has given away: its packet
        // drawn again at its scale into the frame object gives the same pixels.
        DrawFrame(*shown_, shownScale_, false);
        // The frame object now holds the picture, so another read before the next Draw needs no
        // redraw and does not touch the packet again.
        shown_ = nullptr;
    }
    return targets_.Read(out);
}

}  // namespace pr
