#pragma once
// Random numbers: a seedable generator object, and the running world's global one.

#include <cstdint>

#include "platform/core/math/vector.h"

namespace pr {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    float Value();  // [0, 1]
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    Vector3 InsideUnitSphere();

  private:
    uint64_t s_[4];
};

// The running world's generator (defined in engine/facades.cpp, like every free function that reads
// the current world); a generator of its own before any world exists.
namespace Random {
RandomGenerator& Global();
inline float Value() {
    return Global().Value();
}
inline float Range(float a, float b) {
    return Global().Range(a, b);
}
inline int Range(int a, int b) {
    return Global().Range(a, b);
}
void InitState(uint64_t seed);
}  // namespace Random

}  // namespace pr
