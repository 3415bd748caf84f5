#include "platform/backend/headless.h"

#include "platform/world.h"

namespace pr {

bool HeadlessBackend::Init(World& world, const BackendOptions& options) {
    step_ = options.fixedDeltaTime;
    world.input().SetScreenSize(options.width, options.height);
    return true;
}

bool HeadlessBackend::PollEvents(World& world) { return !world.quitRequested(); }

float HeadlessBackend::NextFrameStep(World&) { return step_; }

}  // namespace pr
