#include "platform/backend/sdl_gl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/backend/gl/gl_api.h"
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

SdlGlBackend::SdlGlBackend() = default;
SdlGlBackend::~SdlGlBackend() {
    Shutdown();
}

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
    inputState_ = &ports.input;
    window_.UpdateScreenSize(ports.input);
    scale_.Start();
    stats_ = {};
    const bool offscreenScale = window_.offscreen() && options.offscreenRenderScale >= 0;
    SetRenderScale(offscreenScale ? options.offscreenRenderScale : options.renderScale);
    pacer_.Start(options.fixedDeltaTime, options.pace);
    finishFrames_ = options.finishFrames;
    detailTiming_ = options.detailTiming;
    if (options.audio) audio_.Open(ports.mixer, ports.log);  // else: silent
    return true;
}

void SdlGlBackend::Shutdown() {
    audio_.Close();
    if (window_.open()) scale_.Stop();
    if (renderer_) {
        renderer_->Shutdown();
        renderer_.reset();
    }
    targets_.Release();
    window_.Close();
    inputState_ = nullptr;
}

bool SdlGlBackend::PushEvent(const WindowEvent& e) {
    return input_.Push(window_, e);
}

bool SdlGlBackend::PollEvents() {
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

void SdlGlBackend::DrawScaled(const FramePacket& packet, int width, int height) {
    const int w = std::max(1, int(std::lround(float(width) * scale_.scale())));
    const int h = std::max(1, int(std::lround(float(height) * scale_.scale())));
    targets_.EnsureScene(w, h);
    renderer_->BeginFrame(packet);
    targets_.BindScene();
    renderer_->DrawScenePass(w, h);
    targets_.BindFrame();
    renderer_->DrawUpscaled(targets_.sceneColour(), width, height);
    renderer_->DrawHudPass(width, height);
    renderer_->EndFrame();
}

void SdlGlBackend::Draw(const FramePacket& packet) {
    if (!window_.open() || !renderer_) return;
    const auto start = std::chrono::steady_clock::now();
    // The packet was built for the drawable's size when the frame began.
    const int w = packet.width, h = packet.height;
    scale_.BeginFrame();
    targets_.EnsureFrame(w, h);
    if (scale_.scale() < 1) {
        DrawScaled(packet, w, h);
    } else {
        targets_.BindFrame();
        renderer_->Draw(packet, w, h);
    }
    const auto shown = std::chrono::steady_clock::now();
    // Offscreen nobody sees the window's own buffer: screenshots read the frame object, so
    // the copy into it is skipped.
    const bool offscreen = window_.offscreen();
    if (!offscreen) targets_.Show();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scale_.EndFrame();
    const auto issued = std::chrono::steady_clock::now();
    const bool finish = offscreen || finishFrames_;
    if (finish) targets_.Finish();
    window_.Swap();
    const auto end = std::chrono::steady_clock::now();
    ++stats_.frames;
    stats_.triangles = renderer_->trianglesLastFrame();
    stats_.finishMs = finish ? MsBetween(issued, end) : 0;
    stats_.drawMs = MsBetween(start, end);
    if (detailTiming_) {
        stats_.costs = renderer_->lastCosts();
        stats_.costs.scene += packet.buildMs;
        stats_.costs.present = MsBetween(shown, end);
    }
    scale_.Judge(pacer_.WorkMs(end), end, packet.newScene);
    stats_.renderScale = scale_.scale();
    stats_.renderScaleAuto = scale_.automatic();
    stats_.renderScaleChanges = scale_.changes();
}

void SdlGlBackend::SetRenderScale(float scale) {
    scale_.Set(scale);
    stats_.renderScale = scale_.scale();
    stats_.renderScaleAuto = scale_.automatic();
}

bool SdlGlBackend::ReadFrame(Picture& out) {
    if (!window_.open() || stats_.frames == 0) return false;
    return targets_.Read(out);
}

}  // namespace pr
