#pragma once
// InputRecorder: writes what a session's frames took as input as a play script, so that
// `pipe-restore --headless --play FILE` replays it frame for frame.
//
// A play-script command changes one thing a frame (`press`, `release`, `move`, `key`, `wheel`),
// while a person can move, let go and turn the wheel within one frame. So the recorder stands
// between the input sources and the frame: each frame it lets one change through and keeps the
// rest for the following frames, the way a quick tap is spread over two frames. What the game
// sees is then exactly what the script says, and the replay is exact. The person's own latest
// input is put back before the backend reads its events, so nothing held back is lost.
//
// The file is written as the session runs (one short line a change, `frames N` between them);
// Finish adds the last frames and `expect` lines that pin what the session reached.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math/vector.h"

namespace pr {
class World;
}

namespace pr::app {

class InputRecorder {
  public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens (truncates) `file` and writes the comments in `header`, then `screen W H` (screen
    // points) and `dt S`. False with `error` set when the file cannot be written.
    bool Open(const std::filesystem::path& file, int width, int height, float dt,
              const std::vector<std::string>& header, std::string& error);
    bool open() const { return out_ != nullptr; }
    // Whether a stop signal cut the recording short while its reader took nothing.
    bool cutShort() const { return cutShort_; }

    // Before the backend reads this frame's events: the input as the sources last left it.
    void BeforePoll(InputState& input);
    // After every source wrote this frame's input, before the frame runs: lets one change
    // through, holds back the rest and writes the command for it.
    void BeforeStep(InputState& input);

    // Writes the frames since the last change and the `expect` lines, and closes the file.
    // False with `error` set when something could not be written.
    bool Finish(const World& world, std::string& error);

    // The frames recorded so far.
    long frames() const { return frames_; }

  private:
    static constexpr int kButtons = 3;
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    struct State {
        Vector2 pointer{};
        std::array<bool, kButtons> held{};
        std::array<bool, kKeys> keys{};
        float wheel = 0;
    };
    // Picks this frame's change and writes it into `line`; false when there is none.
    bool NextChange(char* line, size_t size);
    void Emit(const char* line);
    void FlushIdle();

    // The lines go to a stream in memory, and from there to the file each frame, so that a
    // reader of standard output who stops reading holds the run only until a stop signal.
    std::FILE* out_ = nullptr;
    char* text_ = nullptr;
    size_t textSize_ = 0, sent_ = 0;
    int fd_ = -1;
    bool Send();
    std::filesystem::path file_;
    State wanted_;                   // what the person (or the script) has done by now
    State applied_;                  // what the game has been given
    bool releaseAfterMove_ = false;  // a release waits one frame for the move before it
    bool lastWasWheel_ = false;
    long idle_ = 0;  // frames since the last command
    long frames_ = 0;
    int width_ = 0, height_ = 0;  // the screen the script says
    bool resized_ = false;
    bool writeFailed_ = false;
    bool cutShort_ = false;
};

}  // namespace pr::app
