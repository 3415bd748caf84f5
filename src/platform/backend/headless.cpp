#include "platform/backend/headless.h"

#include <cmath>

#include "platform/world/world.h"

namespace pr {

bool HeadlessBackend::Init(World& world, const BackendOptions& options) {
    step_ = options.fixedDeltaTime;
    world.input().SetScreenSize(options.width, options.height);
    mixer_ = &world.audio().mixer();
    mixer_->OpenOutput(kSampleRate, kChannels);
    sampleClock_ = 0;
    samplesMixed_ = 0;
    // A frame of the usual step, with room to spare, so that mixing does not allocate.
    mixed_.reserve(size_t(kSampleRate / 10) * kChannels);
    return true;
}

bool HeadlessBackend::PollEvents(World& world) {
    return !world.quitRequested();
}

float HeadlessBackend::NextFrameStep(World&) {
    return step_;
}

void HeadlessBackend::Render(World& world) {
    if (!mixer_) return;
    // Counted from the total game time, so that frames of any step add up to whole samples.
    sampleClock_ += double(world.clock().deltaTime) * kSampleRate;
    const int64_t due = int64_t(std::floor(sampleClock_));
    const int frames = int(due - samplesMixed_);
    samplesMixed_ = due;
    mixed_.resize(size_t(frames > 0 ? frames : 0) * kChannels);
    if (frames > 0) mixer_->Mix(mixed_.data(), frames);
}

void HeadlessBackend::Shutdown() {
    if (mixer_) mixer_->CloseOutput();
    mixer_ = nullptr;
}

}  // namespace pr
