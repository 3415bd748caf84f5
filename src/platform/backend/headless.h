#pragma once
// Headless backend: runs the frame loop at a fixed step with no window, deterministically.
//
// Implemented:
//  [x] fixed frame step (BackendOptions::fixedDeltaTime)
//  [x] screen size for the input model and the canvas (BackendOptions::width/height)
//  [x] input: whatever the caller (a play script, a test) writes into World::input()
//  [ ] rendering, screenshots: none (Screenshot returns false)
//  [ ] frame pacing: none, frames run as fast as the machine allows

#include "platform/backend/backend.h"

namespace pr {

class HeadlessBackend final : public Backend {
public:
    bool Init(World& world, const BackendOptions& options) override;
    bool PollEvents(World& world) override;
    float NextFrameStep(World& world) override;
    void Render(World&) override {}
    bool Screenshot(World&, const std::filesystem::path&) override { return false; }
    void Shutdown() override {}
    const char* name() const override { return "headless"; }
    void SetPacing(bool) override {}

private:
    float step_ = 1.0f / 60.0f;
};

}  // namespace pr
