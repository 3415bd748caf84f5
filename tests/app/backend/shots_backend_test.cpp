// The screenshot layer around a backend that draws nothing: each --screenshot-at file is noted
// once, and --record says so once for the whole run instead of once a frame.

#include "app/backend/shots_backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/backend/backend.h"
#include "platform/render/frame_packet.h"

namespace pr::app {
namespace {

// A minimal backend that accepts each call, counts its frames and reports that it draws nothing is
// wrapped in a ShotsBackend, which then gets ten frames. Standard output is captured around those
// draws only, and the test counts phrases in it, so a note repeated on each frame shows up as a
// count above one.
class Blind final : public Backend {
  public:
    bool Init(const BackendOptions&, const BackendPorts&) override { return true; }
    bool PollEvents() override { return true; }
    float NextFrameStep(int) override { return 1.f / 60; }
    FrameSize frameSize() const override { return {64, 32, 1}; }
    void Draw(const FramePacket&) override { ++stats_.frames; }
    bool ReadFrame(Picture&) override { return false; }
    const BackendStats& stats() const override { return stats_; }
    bool draws() const override { return false; }
    void Shutdown() override {}
    const char* name() const override { return "blind"; }
    void SetPacing(bool) override {}

  private:
    BackendStats stats_;
};

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(ShotsBackend, ABackendThatDrawsNothingIsNotedOnceForTheRecordingAndOnceAFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "standard output cannot be captured under node";
#endif
    Options o;
    o.recordDir = "rec";
    // Both times lie inside the run, whose ten frames go from 1/60 s to about 0.167 s, so both
    // files come due.
    o.screenshotsAt = {{0.f, "a.png"}, {0.05f, "b.png"}};
    ShotsBackend shots(std::make_unique<Blind>(), o);
    FramePacket packet;
    testing::internal::CaptureStdout();
    for (int frame = 1; frame <= 10; ++frame) {
        packet.time = frame / 60.0;
        shots.Draw(packet);
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "--record rec: no frames written, the blind backend draws nothing"), 1u)
        << out;
    EXPECT_EQ(Count(out, "frame-"), 0u) << out;
    EXPECT_EQ(Count(out, "screenshot a.png skipped"), 1u) << out;
    EXPECT_EQ(Count(out, "screenshot b.png skipped"), 1u) << out;
    std::string error;
    // Skipped files and an unwritten recording are no failure here: Finish must still return true.
    EXPECT_TRUE(shots.Finish(error)) << error;
}

}  // namespace
}  // namespace pr::app
