#pragma once
// --bench-frames N: wall time of whole frames (events, step, render) of whatever runs, a play
// script or autoplay included, measured around the backend from one PollEvents to the end of
// the next Draw, the frame's GL work finished (a window backend waits for it while timed).
// The first frames are left out as warm-up (shaders, textures, text).

#include <chrono>
#include <string>
#include <vector>

#include "app/backend/wrapped_backend.h"
#include "platform/backend/frame_costs.h"

namespace pr::app {

class TimedBackend final : public WrappedBackend {
  public:
    TimedBackend(std::unique_ptr<Backend> inner, long frames, bool detail);
    // The inner backend finishes each frame's GPU work while timed.
    bool Init(const BackendOptions& o, const BackendPorts& p) override;
    bool PollEvents() override;
    void Draw(const FramePacket& packet) override;
    void Shutdown() override;
    void SetPacing(bool) override;
    bool done() const { return long(ms_.size()) >= frames_; }
    // Prints the figures of the frames timed so far, once; a page, which never shuts the
    // backend down, asks for them when its frames are in.
    void ReportNow() { Report(); }

  private:
    void Report();
    // ", render scale 0.75" or ", render scale auto 0.70 after 2 changes": the scale the
    // frames ended at, for a backend that draws.
    std::string ScaleText() const;
    // The frame split: issuing a frame (events, the game's step, the GL calls), the whole of it
    // with its GL work finished (the frame-ms figures), and from one frame's start to the next
    // (in a page, the time between animation frames, which the browser's drawing sets).
    void ReportSplit(double finished50, double finished95) const;
    // The median and the 95th percentile of each phase over the timed frames, what happened in
    // them, and the slowest frames phase by phase, so that a spike can be told from its cause.
    void ReportDetail();

    static constexpr long kWarmUp = 10;
    long frames_;
    bool detail_;
    long seen_ = 0;
    bool reported_ = false;
    size_t triangles_ = 0;
    std::vector<double> ms_;
    std::vector<double> issued_;   // of ms_: before the wait for the GL
    std::vector<double> between_;  // from the last frame's start to this one's
    std::vector<FrameCosts> costs_;
    std::chrono::steady_clock::time_point start_;
    bool started_ = false;
    double sinceLast_ = 0;
};

}  // namespace pr::app
