#include "game/gesture_loop.h"

#include <algorithm>

#include "platform/services/audio/audio_system.h"

namespace pr::game {

void GestureLoop::Follow(float speed, float deltaTime) {
    const float target = std::clamp(speed, 0.0f, 1.0f);
    const float fallen = level_ - deltaTime / kReleaseSeconds;
    const float level = std::max(target, fallen);
    if (!started_) {
        if (target <= 0) return;  // a gesture that has not moved yet is silent
        started_ = true;
        level_ = level;
        handle_ = Sound::Loop(sound_, level_);
        return;
    }
    if (level == level_) return;
    level_ = std::max(0.0f, level);
    Sound::SetVolume(handle_, level_);
}

void GestureLoop::Stop() {
    Sound::Stop(handle_);
    started_ = false;
    level_ = 0;
}

}  // namespace pr::game
