#pragma once
// What the app needs from a platform backend. The core knows no platform: a backend feeds the
// world's input before each frame, says how long the frame is, and draws after it.

#include <filesystem>
#include <string>

#include "platform/core/output_file.h"

namespace pr {

class ArtRegistry;
class World;

struct BackendOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    float fixedDeltaTime = 1.0f / 60.0f;
    bool audio = true;  // open the sound device (window backend; headless always mixes)
    bool pace = true;   // wait for the target frame rate (windowed, not in play scripts)
    std::string title;  // the window's, from the app
    std::filesystem::path assetsRoot;  // sprite and texture files; none read when empty
    const ArtRegistry* art = nullptr;  // the app's procedural art; not owned, outlives the backend
    // Asked while a screenshot written to standard output waits for its reader: true gives up.
    StopCheck stopRequested = nullptr;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool Init(World& world, const BackendOptions& options) = 0;
    // Feeds this frame's input into the world. Returns false when the user closed the game.
    virtual bool PollEvents(World& world) = 0;
    // The step of the coming frame, in seconds.
    virtual float NextFrameStep(World& world) = 0;
    virtual void Render(World& world) = 0;
    // Writes the last rendered frame as a PNG file. False when the backend draws nothing, or
    // when the file could not be written (the backend then logs why, at error level).
    virtual bool Screenshot(World& world, const std::filesystem::path& file) = 0;
    // False for a backend that draws nothing and so writes no screenshot by design.
    virtual bool draws() const { return true; }
    virtual void Shutdown() = 0;
    virtual const char* name() const = 0;
    // Turns frame pacing on or off (play scripts run as fast as they can).
    virtual void SetPacing(bool pace) = 0;
};

}  // namespace pr
