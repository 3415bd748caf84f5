/*
 * Queues input changes in a ring buffer and plays them into an InputState. Apply belongs once
 * before each Latch, as two calls between latches could merge a press with its release.
 */
#include "platform/core/input_spreader.h"

namespace pr {

void InputSpreader::Button(int button, bool held) {
    // Compared with the last state queued, not the one applied, so a release is accepted while its
    // press still waits.
    if (button < 0 || button >= kButtons || buttonTarget_[size_t(button)] == held) return;
    buttonTarget_[size_t(button)] = held;
    Push({false, uint16_t(button), held});
}

void InputSpreader::KeyChange(Key key, bool held) {
    const auto k = static_cast<size_t>(key);
    if (key == Key::None || k >= keyTarget_.size() || keyTarget_[k] == held) return;
    keyTarget_[k] = held;
    Push({true, uint16_t(k), held});
}

void InputSpreader::Push(Change c) {
    if (size_ == kCapacity) {  // a flood of events: the oldest change is dropped
        head_ = (head_ + 1) % kCapacity;
        --size_;
    }
    queue_[(head_ + size_) % kCapacity] = c;
    ++size_;
}

void InputSpreader::Apply(InputState& input) {
    std::array<bool, kButtons> buttonChanged{};
    std::array<bool, static_cast<size_t>(Key::Count)> keyChanged{};
    while (size_ > 0) {
        const Change& c = queue_[head_];
        bool& changed = c.isKey ? keyChanged[c.index] : buttonChanged[c.index];
        // Stopping here, rather than skipping ahead, keeps the order: A down, A up, B down gives A
        // down now, then A up and B down on the next call.
        if (changed) break;
        changed = true;
        if (c.isKey)
            input.SetKey(static_cast<Key>(c.index), c.held);
        else
            input.SetButton(c.index, c.held);
        head_ = (head_ + 1) % kCapacity;
        --size_;
    }
}

}  // namespace pr
