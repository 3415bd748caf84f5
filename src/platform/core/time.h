#pragma once
// Game time. The frame step is fixed in headless mode and measured (capped at 0.1 s) in a window;
// game time accumulates in double precision and is read as a float.

#include <cstdint>

namespace pr {

struct Clock {
    float deltaTime = 0;
    double time = 0;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the backend likes
};

// Reads the running world's clock (defined in engine/facades.cpp, like every free function that
// reads the current world).
namespace Time {
float deltaTime();
float time();
double timeAsDouble();
float fixedDeltaTime();
// The physics step, in seconds; values of 0 or less, or not numbers, are ignored.
void SetFixedDeltaTime(float seconds);
uint64_t frameCount();
int targetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace Time

}  // namespace pr
