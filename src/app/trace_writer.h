#pragma once
// TraceWriter: writes what a level does as JSON lines, one event each, with the frame number and
// the game time: objects switching on and off, button clicks, animation parameters and speeds,
// log messages with their level, sounds started, scene loads. Designers read it to see what a level
// did.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/trace.h"

namespace pr {
class World;
}

namespace pr::app {

class TraceWriter final : public TraceListener {
  public:
    TraceWriter() = default;
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Opens (truncates) the file and starts listening to the world and its log.
    bool Open(World& world, const std::filesystem::path& file, std::string& error);
    void Close();
    // Closes the file; false with `error` set when any line of it, or the close, failed (a full
    // disk, say): the trace is then incomplete.
    bool Finish(std::string& error);

    void OnActiveChanged(const GameObject& object, bool active) override;
    void OnClick(const Button& button) override;
    void OnAnimator(const Animator& animator, const std::string& parameter,
                    const std::string& value) override;
    void OnSceneLoaded(int buildIndex) override;

  private:
    // `fields` is the JSON text of the event's own members, without braces.
    void Write(const std::string& fields);

    World* world_ = nullptr;
    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    std::string fault_;  // why the first failed write failed; nothing is written after it
    int sinkId_ = 0;
    int soundSinkId_ = 0;
};

}  // namespace pr::app
