#pragma once
// GestureLoop: a looping sound that goes with a gesture. It starts the first time the gesture
// moves, its level follows the gesture's speed (falling off over kReleaseSeconds when it rests,
// so that one still frame in a drag is not a gap), and it stops when the gesture ends. It never
// feeds back into the level: sounds change nothing the game does.

#include <string_view>

#include "platform/services/audio/sound_clip.h"

namespace pr::game {

class GestureLoop {
  public:
    static constexpr float kReleaseSeconds = 0.12f;

    explicit GestureLoop(std::string_view sound) : sound_(sound) {}

    // One frame of the gesture at `speed` (0: resting, 1: full); `deltaTime` is the frame's.
    void Follow(float speed, float deltaTime);
    // Full level from now on, started if it is not playing.
    void Hold() { Follow(1, 0); }
    void Stop();
    // Started and not stopped (whether or not a device is there to hear it).
    bool playing() const { return started_; }

  private:
    std::string_view sound_;
    SoundHandle handle_;
    bool started_ = false;
    float level_ = 0;
};

}  // namespace pr::game
