#pragma once
// The scheduler behind Component::StartRoutine. Slots are reused; a RoutineHandle is orphaned
// when its routine ends or is stopped. Steady-state stepping allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"

namespace pr {

class Component;
class World;

class RoutineScheduler {
  public:
    RoutineScheduler(World& world, uint32_t worldTag) : world_(world), worldTag_(worldTag) {
        resuming_.reserve(32);
    }
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle h);
    // Stops `h` only when `host` runs it: a host never ends another host's routine.
    void StopOf(Handle host, RoutineHandle h);
    void StopAllOf(Handle host);
    bool IsRunning(RoutineHandle h) const;
    // Resumes every routine whose wait is over; routines that started waiting in this frame wait.
    void Step(uint64_t frame, double time);
    size_t RunningCount() const { return running_; }
    // Ends every routine at once (world shutdown).
    void Clear();

  private:
    friend void SuspendRoutine(Routine::promise_type& p, uint8_t kind, double seconds);
    struct Slot {
        Routine::CoHandle co;
        Handle host;
        double resumeAt = 0;
        uint64_t waitFrame = 0;
        uint32_t generation = 1;
        uint8_t wait = WaitKind::kNone;
        bool stopRequested = false;
    };
    void Resume(uint32_t index);
    void Free(uint32_t index);

    World& world_;
    uint32_t worldTag_;  // handles of other worlds name none of these routines
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> resuming_;  // slots whose routine is running, innermost last
    size_t running_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace pr
