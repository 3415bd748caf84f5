#include "platform/backend/sdl_gl.h"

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

#if defined(__SANITIZE_ADDRESS__)
#define PR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PR_ADDRESS_SANITIZER 1
#endif
#endif
#if PR_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/backend/detail/sdl_gl_gl.h"
#include "platform/backend/detail/sdl_gl_keys.h"
#include "platform/backend/detail/sdl_gl_renderer.h"
#include "platform/core/atomic_file.h"
#include "platform/world/world.h"

namespace pr {

namespace {
bool Empty(const char* v) {
    return !v || !*v;
}

// A regular file (or a new one) is replaced atomically. Anything else that already exists there
// (a device such as /dev/stdout or /dev/full, a pipe) is written in place, with every step
// checked: replacing it would swap the device for a plain file.
bool WriteScreenshotFile(const std::filesystem::path& file, const std::string& bytes,
                         std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
        std::filesystem::is_directory(status))
        return WriteFileAtomically(file, bytes, error);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeError);
    return false;
}

#if PR_ADDRESS_SANITIZER
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
void __lsan_disable() {}
void __lsan_enable() {}
#endif
}  // namespace

SdlGlBackend::SdlGlBackend() = default;
SdlGlBackend::~SdlGlBackend() {
    Shutdown();
}

bool SdlGlBackend::PrepareDrivers() {
#if defined(__EMSCRIPTEN__)
    return false;  // the page's canvas is the display
#endif
    if (!Empty(std::getenv("DISPLAY")) || !Empty(std::getenv("WAYLAND_DISPLAY"))) return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

bool SdlGlBackend::Init(World& world, const BackendOptions& options) {
    PrepareDrivers();
    // The GL driver keeps allocations for the life of the process (and its shader code has no
    // symbols to suppress by): under the address sanitizer, leak checking pauses while the
    // window backend runs.
    if (kSanitized && !leakCheckPaused_) {
        __lsan_disable();
        leakCheckPaused_ = true;
    }
    // Touch is handled as touch; the synthetic mouse events SDL would add would double taps.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        world.log().Write(LogLevel::Error, std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
#if defined(__EMSCRIPTEN__)
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        world.log().Write(LogLevel::Error, std::string("no window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        world.log().Write(LogLevel::Error,
                          std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // pacing is ours, at the game's target frame rate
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
    UpdateScreenSize(world);
#if defined(__EMSCRIPTEN__)
    glTimer_.Init();
#endif
    fixedStep_ = options.fixedDeltaTime;
    pace_ = options.pace;
    lastCounter_ = 0;
    if (options.audio) audio_.Open(world.audio().mixer(), world.log());  // else: silent
    return true;
}

void SdlGlBackend::Shutdown() {
    audio_.Close();
    if (context_) glTimer_.Shutdown();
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
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    if (kSanitized && leakCheckPaused_) __lsan_enable();
    leakCheckPaused_ = false;
}

void SdlGlBackend::UpdateScreenSize(World& world) {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    // Points: the 540x960 portrait reference fitted into the drawable. The game, its input and
    // its canvases work in points; the renderer draws them at the drawable's pixels.
    pixelScale_ = std::min(float(w) / 540.0f, float(h) / 960.0f);
    if (!(pixelScale_ > 0)) pixelScale_ = 1;
    world.input().SetScreenSize(std::max(1, int(std::lround(float(w) / pixelScale_))),
                                std::max(1, int(std::lround(float(h) / pixelScale_))));
}

void SdlGlBackend::PointerFromWindow(World& world, float x, float y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const float sx = float(dw) / float(std::max(1, ww)), sy = float(dh) / float(std::max(1, wh));
    world.input().SetPointer({x * sx / pixelScale_, (float(dh) - y * sy) / pixelScale_});
}

void SdlGlBackend::HandleEvent(const SDL_Event& e, World& world, bool& quit) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize(world);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerFromWindow(world, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (b < 0) break;
            PointerFromWindow(world, float(e.button.x), float(e.button.y));
            const bool held = e.type == SDL_MOUSEBUTTONDOWN;
            spreader_.Button(b, held);
            break;
        }
        case SDL_MOUSEWHEEL:
            world.input().AddScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = int64_t(e.tfinger.fingerId);
            if (int64_t(e.tfinger.fingerId) != fingerId_) break;
            int dw = 1, dh = 1;
            SDL_GL_GetDrawableSize(window_, &dw, &dh);
            world.input().SetPointer({e.tfinger.x * float(dw) / pixelScale_,
                                      (1.0f - e.tfinger.y) * float(dh) / pixelScale_});
            if (e.type != SDL_FINGERMOTION) {
                const bool held = e.type == SDL_FINGERDOWN;
                if (!held) fingerId_ = -1;
                spreader_.Button(0, held);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            spreader_.KeyChange(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

bool SdlGlBackend::PushEvent(const WindowEvent& w) {
    if (!window_) return false;
    using Kind = WindowEvent::Kind;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    const Uint32 window = SDL_GetWindowID(window_);
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    switch (w.kind) {
        case Kind::MouseMove:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window;
            e.motion.x = w.x;
            e.motion.y = w.y;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            if (w.button < 0 || w.button > 2) return false;
            e.type = w.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window;
            e.button.button = buttons[w.button];
            e.button.state = w.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = w.x;
            e.button.y = w.y;
            break;
        case Kind::Wheel:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = window;
            e.wheel.y = int(w.wheel);
            e.wheel.preciseY = w.wheel;
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const SDL_Keycode code = SdlFromKey(w.key);
            if (code == SDLK_UNKNOWN) return false;
            e.type = w.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = window;
            e.key.state = w.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            break;
        }
        case Kind::Resize:
            // As a user's drag of the window's edge: the window takes the size now, and the
            // event that tells of it comes with the next PollEvents.
            if (w.x < 1 || w.y < 1) return false;
            SDL_SetWindowSize(window_, w.x, w.y);
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = window;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            e.window.data1 = w.x;
            e.window.data2 = w.y;
            break;
    }
    return SDL_PushEvent(&e) == 1;
}

bool SdlGlBackend::PollEvents(World& world) {
    if (!window_) return false;
    pollStart_ = std::chrono::steady_clock::now();
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, world, quit);
    spreader_.Apply(world.input());
    const bool wantCursor = world.input().cursorVisible();
    if (wantCursor != cursorShown_) {
        SDL_ShowCursor(wantCursor ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = wantCursor;
    }
    pollMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pollStart_)
            .count();
    return !quit && !world.quitRequested();
}

float SdlGlBackend::NextFrameStep(World& world) {
    const float step = WaitForFrame(world);
    stepEnd_ = std::chrono::steady_clock::now();  // the frame's work starts here
    return step;
}

float SdlGlBackend::WaitForFrame(World& world) {
    if (!pace_ || offscreen_) return fixedStep_;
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
    if (!window_ || !renderer_) return;
    const auto start = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (autoScale_) glTimer_.Begin();
    EnsureTarget(w, h);
    const auto building = std::chrono::steady_clock::now();
    builder_.Build(world, w, h, pixelScale_, packet_);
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
    if (!offscreen_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glTimer_.End();
    const auto issued = std::chrono::steady_clock::now();
    if (offscreen_ || finishFrames_) FinishFrame();
    SDL_GL_SwapWindow(window_);
    rendered_ = true;
    const auto end = std::chrono::steady_clock::now();
    lastFinishMs_ = offscreen_ || finishFrames_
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
    if (!window_ || !rendered_ || !fbo_) return false;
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
    if (!window_ || !renderer_) return fail("the window is not open");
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
    else if (!WriteScreenshotFile(file, png, error))
        error = "could not write the screenshot: " + error;
    if (!error.empty()) world.log().Write(LogLevel::Error, error);
    return error.empty();
}

}  // namespace pr
