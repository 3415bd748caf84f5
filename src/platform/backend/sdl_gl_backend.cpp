#include "platform/backend/sdl_gl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <unistd.h>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/renderer.h"
#include "platform/core/atomic_file.h"
#include "platform/core/output_file.h"
#include "platform/world/world.h"

namespace pr {

namespace {

// A regular file (or a new one) is replaced atomically; standard output by its name
// (/dev/stdout) takes the picture as it is, and gives up when `stopped` says so while its
// reader takes nothing. A named pipe or a device by any other name is refused: one nobody
// reads would hold the run for ever.
bool WriteScreenshotFile(const std::filesystem::path& file, const std::string& bytes,
                         StopCheck stopped, std::string& error) {
    OutputKind kind = OutputKind::File;
    error = OutputRefusal(file, kind);
    if (!error.empty()) return false;
    if (kind == OutputKind::File) return WriteFileAtomically(file, bytes, error);
    const int fd = OpenOutput(file, error);
    if (fd < 0) return false;
    const bool written = WriteOutput(fd, bytes, stopped);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    const bool stoppedShort = !written && writeError == EINTR;
    error = "cannot write " + file.string() + ": " +
            (stoppedShort ? std::string("cut short by a stop signal while its reader took nothing")
                          : std::strerror(written ? errno : writeError));
    return false;
}

}  // namespace

SdlGlBackend::SdlGlBackend() = default;
SdlGlBackend::~SdlGlBackend() {
    Shutdown();
}

bool SdlGlBackend::Init(World& world, const BackendOptions& options) {
    if (!window_.Open(options, world.log())) return false;
    renderer_ = std::make_unique<SdlGlRenderer>();
    builder_ = {};  // a new renderer prepares the scene's shaders again
    renderer_->SetAssets(options.assetsRoot, options.art);
    renderer_->SetFloor(floor_);
    renderer_->SetDetailTiming(detailTiming_);
    std::string error;
    if (!renderer_->Init(error)) {
        world.log().Write(LogLevel::Error, "renderer: " + error);
        return false;
    }
    window_.UpdateScreenSize(world.input());
#if defined(__EMSCRIPTEN__)
    glTimer_.Init();
#endif
    fixedStep_ = options.fixedDeltaTime;
    pace_ = options.pace;
    stopRequested_ = options.stopRequested;
    lastCounter_ = 0;
    if (options.audio) audio_.Open(world.audio().mixer(), world.log());  // else: silent
    return true;
}

void SdlGlBackend::Shutdown() {
    audio_.Close();
    if (window_.open()) glTimer_.Shutdown();
    if (renderer_) {
        renderer_->Shutdown();
        renderer_.reset();
    }
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        fbo_ = colour_ = depth_ = 0;
    }
    if (sceneFbo_) {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteTextures(1, &sceneColour_);
        glDeleteRenderbuffers(1, &sceneDepth_);
        sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
        sceneW_ = sceneH_ = 0;
    }
    window_.Close();
}

bool SdlGlBackend::PushEvent(const WindowEvent& e) {
    return input_.Push(window_, e);
}

bool SdlGlBackend::PollEvents(World& world) {
    if (!window_.open()) return false;
    pollStart_ = std::chrono::steady_clock::now();
    const bool open = input_.Poll(window_, world.input());
    pollMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pollStart_)
            .count();
    return open && !world.quitRequested();
}

float SdlGlBackend::NextFrameStep(World& world) {
    const float step = WaitForFrame(world);
    stepEnd_ = std::chrono::steady_clock::now();  // the frame's work starts here
    return step;
}

float SdlGlBackend::WaitForFrame(World& world) {
    if (!pace_ || window_.offscreen()) return fixedStep_;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return fixedStep_;
    }
    const int fps = world.clock().targetFrameRate;
#if defined(__EMSCRIPTEN__)
    // The browser paces frames (one per animation frame); a wait here would only stall the page.
    const bool wait = false;
#else
    const bool wait = fps > 0;
#endif
    if (wait) {
        const uint64_t frameTicks = freq / uint64_t(fps);
        while (now - lastCounter_ < frameTicks) {
            const double leftMs = double(frameTicks - (now - lastCounter_)) * 1000.0 / double(freq);
            SDL_Delay(leftMs > 2.0 ? Uint32(leftMs - 1.0) : 0);
            now = SDL_GetPerformanceCounter();
        }
    }
    const float step = float(double(now - lastCounter_) / double(freq));
    lastCounter_ = now;
    return std::min(step, 0.1f);
}

void SdlGlBackend::EnsureTarget(int width, int height) {
    if (fbo_ && width == targetW_ && height == targetH_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetW_ = width;
    targetH_ = height;
}

void SdlGlBackend::EnsureSceneTarget(int width, int height) {
    if (sceneFbo_ && width == sceneW_ && height == sceneH_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColour_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    // A texture, filtered when the frame is stretched over it.
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneW_ = width;
    sceneH_ = height;
    ++sceneAllocations_;
}

void SdlGlBackend::DrawScaled(int width, int height) {
    const int w = std::max(1, int(std::lround(float(width) * scale_)));
    const int h = std::max(1, int(std::lround(float(height) * scale_)));
    EnsureSceneTarget(w, h);
    renderer_->BeginFrame(packet_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    renderer_->DrawScenePass(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer_->DrawUpscaled(sceneColour_, width, height);
    renderer_->DrawHudPass(width, height);
    renderer_->EndFrame();
}

void SdlGlBackend::Render(World& world) {
    if (!window_.open() || !renderer_) return;
    const auto start = std::chrono::steady_clock::now();
    int w = 1, h = 1;
    window_.DrawableSize(w, h);
    if (autoScale_) glTimer_.Begin();
    EnsureTarget(w, h);
    const auto building = std::chrono::steady_clock::now();
    builder_.Build(world, w, h, window_.pixelScale(), packet_);
    const auto built = std::chrono::steady_clock::now();
    if (scale_ < 1) {
        DrawScaled(w, h);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        renderer_->Draw(packet_, w, h);
    }
    const auto shown = std::chrono::steady_clock::now();
    // Offscreen nobody sees the window's own buffer: screenshots read the frame object, so
    // the copy into it is skipped.
    const bool offscreen = window_.offscreen();
    if (!offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glTimer_.End();
    const auto issued = std::chrono::steady_clock::now();
    if (offscreen || finishFrames_) FinishFrame();
    window_.Swap();
    rendered_ = true;
    const auto end = std::chrono::steady_clock::now();
    lastFinishMs_ = offscreen || finishFrames_
                        ? std::chrono::duration<double, std::milli>(end - issued).count()
                        : 0;
    lastRenderMs_ = std::chrono::duration<double, std::milli>(end - start).count();
    if (detailTiming_) {
        costs_ = renderer_->lastCosts();
        costs_.scene += std::chrono::duration<double, std::milli>(built - building).count();
        costs_.present = std::chrono::duration<double, std::milli>(end - shown).count();
    }
    if (autoScale_) {
        if (world.sceneLoads() != judgedLoads_) dynamic_.Forget();
        judgedLoads_ = world.sceneLoads();
        JudgeFrame(end);
    }
}

void SdlGlBackend::FinishFrame() {
#if defined(__EMSCRIPTEN__)
    // WebGL's finish() returns without waiting in some browsers; reading a pixel back cannot
    // return before everything drawn into the frame is done.
    unsigned char pixel[4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
#else
    glFinish();
#endif
}

void SdlGlBackend::JudgeFrame(std::chrono::steady_clock::time_point end) {
    // A window's frame waits for its turn: the wait is room, not work.
    const auto from = std::max(stepEnd_, pollStart_);
    double ms = pollMs_ + std::chrono::duration<double, std::milli>(end - from).count();
    // The GL's time comes back some frames late; the newest stands for this frame's.
    double gl = 0;
    if (glTimer_.Take(gl)) glMs_ = gl;
    if (glTimer_.available()) ms = std::max(ms, glMs_);
    const double now = std::chrono::duration<double>(end.time_since_epoch()).count();
    scale_ = dynamic_.Update(ms, now);
}

void SdlGlBackend::SetRenderScale(float scale) {
    autoScale_ = !(scale > 0);
    if (autoScale_) {
        dynamic_ = DynamicResolution(DynamicResolution::Settings{kAutoFloor});
        scale_ = dynamic_.scale();
    } else {
        scale_ = std::clamp(scale, kMinRenderScale, 1.0f);
    }
}

void SdlGlBackend::SetFloor(bool on) {
    floor_ = on;
    if (renderer_) renderer_->SetFloor(on);
}

void SdlGlBackend::SetDetailTiming(bool on) {
    detailTiming_ = on;
    if (renderer_) renderer_->SetDetailTiming(on);
}

size_t SdlGlBackend::lastTriangles() const {
    return renderer_ ? renderer_->trianglesLastFrame() : 0;
}

bool SdlGlBackend::ReadFrame(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!window_.open() || !rendered_ || !fbo_) return false;
    width = targetW_;
    height = targetH_;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
    return true;
}

bool SdlGlBackend::Screenshot(World& world, const std::filesystem::path& file) {
    // Every failure is logged: the app reports a false from a backend that draws as a fault.
    const auto fail = [&](const char* why) {
        world.log().Write(LogLevel::Error,
                          "could not take the screenshot " + file.string() + ": " + why);
        return false;
    };
    if (!window_.open() || !renderer_) return fail("the window is not open");
    if (!rendered_) Render(world);
    int w = 0, h = 0;
    if (!ReadFrame(pixels_, w, h)) return fail("the frame could not be read");
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // PNG rows run top to bottom; GL's bottom to top. The picture is made in memory and then
    // written as one file, so that a full disk or a missing folder is reported with its reason
    // (the PNG writer does not check its writes) and no half-written file is left.
    const int stride = w * 4;
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
    };
    std::string error;
    if (!stbi_write_png_to_func(append, &png, w, h, 4,
                                pixels_.data() + size_t(h - 1) * size_t(stride), -stride))
        error = "could not encode the screenshot " + file.string();
    else if (!WriteScreenshotFile(file, png, stopRequested_, error))
        error = "could not write the screenshot: " + error;
    if (!error.empty()) world.log().Write(LogLevel::Error, error);
    return error.empty();
}

}  // namespace pr
