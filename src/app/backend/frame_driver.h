#pragma once
// The world's side of a backend, a frame at a time: the backend started on the world's log,
// input and mixer; its input taken into the world and its step given to the world's frame; and
// the frame packet built from the world for the backend's drawable and handed to it to draw.
// The builder and the packet keep their storage from frame to frame, so a steady frame
// allocates nothing. One for a run: its free frames and a play script's share it.
//
//   FrameDriver frames(backend);
//   frames.Init(world, options);
//   while (frames.PollEvents(world)) {
//       world.Step(frames.NextFrameStep(world));
//       frames.Draw(world);
//   }

#include <filesystem>

#include "platform/render/frame_builder.h"
#include "platform/render/frame_packet.h"
#include "platform/services/graphics/picture.h"

namespace pr {
class Backend;
class World;
struct BackendOptions;
}  // namespace pr

namespace pr::app {

class FrameDriver {
  public:
    explicit FrameDriver(Backend& backend) : backend_(backend) {}

    bool Init(World& world, const BackendOptions& options);
    // This frame's input; false when the user closed the game or the world asked to quit.
    bool PollEvents(World& world);
    // The coming frame's step (a paced window waits for the world's target frame rate).
    float NextFrameStep(const World& world);
    // The world's frame, drawn; a backend that draws nothing is handed the frame's time alone.
    void Draw(World& world);
    // The last frame written as a PNG file, a frame drawn first when none has been. False for a
    // backend that draws nothing, and, after an error on the world's log, when the frame could
    // not be read or written.
    bool Screenshot(World& world, const std::filesystem::path& file);

    Backend& backend() { return backend_; }
    const Backend& backend() const { return backend_; }

  private:
    Backend& backend_;
    FrameBuilder builder_;
    FramePacket packet_;
    Picture pixels_;  // a screenshot's, its storage kept for the next one
};

}  // namespace pr::app
