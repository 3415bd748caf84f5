#pragma once
// A sound: mono samples in [-1, 1] at a sample rate, with the name game code plays it by.

#include <cstdint>
#include <string>
#include <vector>

namespace pr {

struct SoundClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;

    float seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0; }
};

// One started sound, for stopping it or changing its volume. Empty (id 0) when nothing started.
struct SoundHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

}  // namespace pr
