/*
 * Carries each frame between the world and its backend: events and the time step come in, and a
 * packet built from the world goes out to be drawn.
 */
#include "app/backend/frame_driver.h"

#include <chrono>

#include "app/backend/screenshot_file.h"
#include "platform/backend/backend.h"
#include "platform/world/world.h"

namespace pr::app {

bool FrameDriver::Init(World& world, const BackendOptions& options) {
    return backend_.Init(options, {world.log(), world.input(), world.audio().mixer()});
}

bool FrameDriver::PollEvents(World& world) {
    return backend_.PollEvents() && !world.quitRequested();
}

float FrameDriver::NextFrameStep(const World& world) {
    return backend_.NextFrameStep(world.clock().targetFrameRate);
}

void FrameDriver::Draw(World& world) {
    if (!backend_.draws()) {
        FrameBuilder::TakeTime(world, packet_);
        backend_.Draw(packet_);
        return;
    }
    const FrameSize size = backend_.frameSize();
    // Only the building is timed, not the drawing, so that a timing layer can take it out of the
    // frame's total.
    const auto start = std::chrono::steady_clock::now();
    builder_.Build(world, size.width, size.height, size.pixelScale, packet_);
    packet_.buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    backend_.Draw(packet_);
}

bool FrameDriver::Screenshot(World& world, const std::filesystem::path& file) {
    if (!backend_.draws()) return false;
    // Without a frame drawn there would be nothing to read back.
    if (backend_.stats().frames == 0) Draw(world);
    return TakeScreenshot(backend_, file, pixels_, world.log());
}

}  // namespace pr::app
