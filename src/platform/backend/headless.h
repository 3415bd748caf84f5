#pragma once
// Headless backend: runs the frame loop at a fixed step with no window, deterministically.
//
// Implemented:
//  [x] fixed frame step (BackendOptions::fixedDeltaTime)
//  [x] screen size for the input model and the canvas (BackendOptions::width/height)
//  [x] input: whatever the caller (a play script, a test) writes into the input state
//  [x] audio: each drawn frame mixes the mixer for that frame's game time (FramePacket's
//      deltaTime; 48 kHz, stereo) into a buffer that tests may read; the next frame overwrites it
//  [ ] drawing, frames to read: none (ReadFrame returns false); the packet's lists are not read
//  [ ] frame pacing: none, frames run as fast as the machine allows

#include <cstdint>
#include <vector>

#include "platform/backend/backend.h"

namespace pr {

class AudioMixer;

class HeadlessBackend final : public Backend {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    bool Init(const BackendOptions& options, const BackendPorts& ports) override;
    bool PollEvents() override { return true; }
    float NextFrameStep(int) override { return step_; }
    FrameSize frameSize() const override { return {}; }
    void Draw(const FramePacket& packet) override;
    bool ReadFrame(Picture&) override { return false; }
    const BackendStats& stats() const override { return stats_; }
    bool draws() const override { return false; }
    void Shutdown() override;
    const char* name() const override { return "headless"; }
    void SetPacing(bool) override {}

    // The last frame's sound, interleaved stereo at kSampleRate.
    const std::vector<float>& mixed() const { return mixed_; }

  private:
    float step_ = 1.0f / 60.0f;
    BackendStats stats_;
    AudioMixer* mixer_ = nullptr;
    double sampleClock_ = 0;  // samples due since Init
    int64_t samplesMixed_ = 0;
    std::vector<float> mixed_;
};

}  // namespace pr
