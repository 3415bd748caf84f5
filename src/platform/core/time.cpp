#include "platform/core/time.h"

#include <cmath>

#include "platform/world/world.h"

namespace pr::Time {
namespace {
const Clock kStopped{};
const Clock& C() {
    return World::Current() ? World::Current()->clock() : kStopped;
}
}  // namespace
float deltaTime() {
    return C().deltaTime;
}
float time() {
    return static_cast<float>(C().time);
}
double timeAsDouble() {
    return C().time;
}
float fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    if (World* w = World::Current(); w && seconds > 0 && std::isfinite(seconds))
        w->clock().fixedDeltaTime = seconds;
}
uint64_t frameCount() {
    return C().frameCount;
}
int targetFrameRate() {
    return C().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    if (World* w = World::Current()) w->clock().targetFrameRate = fps;
}
}  // namespace pr::Time
