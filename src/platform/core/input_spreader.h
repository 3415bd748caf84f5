#pragma once
// Spreads input changes over frames: each button or key changes at most once a frame, so a press
// and its release that arrive within one frame reach the game one frame apart and no quick tap
// is lost. Changes of different inputs keep their order. No SDL here: the window backend feeds
// it from its events.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/input.h"

namespace pr {

class InputSpreader {
  public:
    static constexpr size_t kCapacity = 64;
    static constexpr int kButtons = 3;

    // A button (0 to 2) or key went down or up; repeats of the current state are ignored.
    void Button(int button, bool held);
    void KeyChange(Key key, bool held);
    // Applies what this frame may take to `input`; the rest waits for the next frames.
    void Apply(InputState& input);
    size_t pending() const { return size_; }

  private:
    struct Change {
        bool isKey;
        uint16_t index;
        bool held;
    };
    void Push(Change c);

    std::array<Change, kCapacity> queue_{};
    size_t head_ = 0, size_ = 0;
    std::array<bool, kButtons> buttonTarget_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyTarget_{};
};

}  // namespace pr
