#include "app/runner.h"

#include <cstdio>
#include <memory>

#include "app/demo_scene.h"
#include "platform/backend/headless.h"
#if PR_HAS_SDL_GL
#include "platform/backend/sdl_gl.h"
#endif
#include "platform/register_types.h"
#include "platform/world.h"

namespace pr::app {

namespace {
// The window backend unless --headless; with no display it renders offscreen.
std::unique_ptr<Backend> MakeBackend(const Options& o) {
#if PR_HAS_SDL_GL
    if (!o.headless) return std::make_unique<SdlGlBackend>();
#else
    if (!o.headless) std::fprintf(stderr, "pipe-restore: built without a window; running headless\n");
#endif
    return std::make_unique<HeadlessBackend>();
}

// --screenshot-at S:FILE (each once, on the first frame whose game time reaches S) and
// --record DIR --every N (frame numbers from 1, zero-padded so the files sort).
class ScreenshotHooks {
public:
    explicit ScreenshotHooks(const Options& o) : at_(o.screenshotsAt), dir_(o.recordDir), every_(o.recordEvery) {
        taken_.assign(at_.size(), false);
    }
    void AfterFrame(World& world, Backend& backend) {
        ++frame_;
        for (size_t i = 0; i < at_.size(); ++i)
            if (!taken_[i] && world.clock().time >= double(at_[i].first)) {
                taken_[i] = true;
                Save(world, backend, at_[i].second);
            }
        if (!dir_.empty() && frame_ % every_ == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%06ld.png", frame_);
            Save(world, backend, dir_ / name);
        }
    }

private:
    static void Save(World& world, Backend& backend, const std::filesystem::path& file) {
        if (backend.Screenshot(world, file))
            std::printf("screenshot %s\n", file.string().c_str());
        else
            std::printf("screenshot %s skipped: the %s backend draws nothing\n", file.string().c_str(), backend.name());
    }
    std::vector<std::pair<float, std::filesystem::path>> at_;
    std::vector<bool> taken_;
    std::filesystem::path dir_;
    long every_ = 1;
    long frame_ = 0;
};
}  // namespace

int Run(const Options& options) {
    RegisterPlatformTypes(TypeRegistry::Global());
    RegisterDemoTypes();

    WorldSettings settings;
    settings.dataDirectory = options.dataDir;
    World world(settings);

    auto backend = MakeBackend(options);
    BackendOptions bo;
    bo.width = options.width;
    bo.height = options.height;
    bo.fullscreen = options.fullscreen;
    bo.fixedDeltaTime = options.fixedDt;
    if (!backend->Init(world, bo)) {
        std::fprintf(stderr, "pipe-restore: the %s backend could not start\n", backend->name());
        return 1;
    }
    world.SetSceneBuilder(BuildDemoScene, 1);
    world.LoadScene(0);

    ScreenshotHooks shots(options);
    const long frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
    for (long f = 0; frames < 0 || f < frames; ++f) {
        if (!backend->PollEvents(world)) break;
        world.Step(backend->NextFrameStep(world));
        backend->Render(world);
        shots.AfterFrame(world, *backend);
        if (world.quitRequested()) break;
    }
    backend->Shutdown();
    return 0;
}

}  // namespace pr::app
