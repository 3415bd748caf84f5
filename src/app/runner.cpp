#include "app/runner.h"

#include <cstdio>
#include <memory>

#include "app/demo_scene.h"
#include "platform/backend/headless.h"
#include "platform/register_types.h"
#include "platform/world.h"

namespace pr::app {

namespace {
std::unique_ptr<Backend> MakeBackend(const Options& o) {
    (void)o;
    return std::make_unique<HeadlessBackend>();
}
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

    const long frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
    for (long f = 0; frames < 0 || f < frames; ++f) {
        if (!backend->PollEvents(world)) break;
        world.Step(backend->NextFrameStep(world));
        backend->Render(world);
        if (world.quitRequested()) break;
    }
    backend->Shutdown();
    return 0;
}

}  // namespace pr::app
