#include "platform/backend/headless.h"

#include <cmath>

#include "platform/core/input.h"
#include "platform/render/frame_packet.h"
#include "platform/services/audio/mixer.h"

namespace pr {

bool HeadlessBackend::Init(const BackendOptions& options, const BackendPorts& ports) {
    step_ = options.fixedDeltaTime;
    ports.input.SetScreenSize(options.width, options.height);
    mixer_ = &ports.mixer;
    mixer_->OpenOutput(kSampleRate, kChannels);
    sampleClock_ = 0;
    samplesMixed_ = 0;
    stats_ = {};
    // A frame of the usual step, with room to spare, so that mixing does not allocate.
    mixed_.reserve(size_t(kSampleRate / 10) * kChannels);
    return true;
}

void HeadlessBackend::Draw(const FramePacket& packet) {
    if (!mixer_) return;
    ++stats_.frames;
    // Counted from the total game time, so that frames of any step add up to whole samples.
    sampleClock_ += double(packet.deltaTime) * kSampleRate;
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
