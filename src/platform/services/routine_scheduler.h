#pragma once
// The scheduler behind Component::StartRoutine. Slots are reused; a RoutineHandle is orphaned
// when its routine ends or is stopped. Steady-state stepping allocates nothing, and neither does
// starting a routine once the slots and the frame pool have grown to the largest number running
// (the pool gives back what a burst left spare only when far more is spare than recent frames
// used, so a steady load keeps its room; the slots past the last one in use go the same way).

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/detail/frame_pool.h"
#include "platform/services/routine.h"

namespace pr {

// What the scheduler asks of the world whose objects host its routines.
class RoutineHosts {
  public:
    // The number of running routines `host` keeps (so that stopping none costs nothing), or
    // null once the host is gone.
    virtual uint32_t* RoutineCount(Handle host) = 0;
    // How an error names the host: its object's name, "?" once it is gone.
    virtual std::string HostName(Handle host) const = 0;

  protected:
    ~RoutineHosts() = default;
};

// Where routine frames come from: the running world's scheduler's pool, null without one
// (defined in engine/facades.cpp, which reads the current world).
detail::FramePool* CurrentFramePool();

class RoutineScheduler {
  public:
    // Keeps the three references; the clock gives the frame's step and game time.
    RoutineScheduler(const Clock& clock, Logger& log, RoutineHosts& hosts, uint32_t worldTag);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Handle host, Routine routine);
    void Stop(RoutineHandle h);
    // Stops `h` only when `host` runs it: a host never ends another host's routine.
    void StopOf(Handle host, RoutineHandle h);
    void StopAllOf(Handle host);
    bool IsRunning(RoutineHandle h) const;
    // Resumes every routine whose wait is over; routines that started waiting in this frame wait.
    void Step(uint64_t frame, double time);
    size_t RunningCount() const { return running_; }
    // Slots the pass walks: the running routines and the free slots between them.
    size_t SlotCount() const { return slots_.size(); }
    // Ends every routine at once (world shutdown).
    void Clear();
    // Where the frames of routines made while this scheduler's world is current come from.
    detail::FramePool& framePool() { return *pool_; }

  private:
    // What a pass over the routines reads, kept to 16 bytes so that it streams through memory;
    // a coroutine's wait is in its frame, a stepped routine's in `flags`.
    struct Slot {
        enum Flag : uint32_t {
            kFresh = 1,    // not yet past the frame it started in
            kRunning = 2,  // being resumed: a stop waits until it suspends
            kStopRequested = 4,
            kSteppedFrame = 8,     // a stepped routine waiting a frame
            kSteppedSeconds = 16,  // a stepped routine waiting until its owner's resumeAt
            kPrefetches = 32       // a stepped routine that prefetches
        };
        void* frame = nullptr;    // the coroutine's frame or the stepped routine's record
        uint32_t startFrame = 0;  // low bits of the frame it started in, while kFresh
        uint32_t flags = 0;

        bool Has(uint32_t f) const { return (flags & f) != 0; }
        bool IsStepped() const { return Has(kSteppedFrame | kSteppedSeconds); }
        Routine::CoHandle co() const { return Routine::CoHandle::from_address(frame); }
        SteppedRoutine* stepped() const { return static_cast<SteppedRoutine*>(frame); }
    };
    // What only starting, stopping and timed waits read.
    struct Owner {
        Handle host;
        uint32_t generation = 1;
        double resumeAt = 0;  // game time at which a wait of seconds ends
    };
    void Resume(uint32_t index);
    // What a resume left to do beyond waiting a frame: an error, the end, a stop, a timed wait.
    void Settle(uint32_t index);
    void Step(uint32_t index, float deltaTime, SteppedRoutine* ahead = nullptr);
    void SettleStepped(uint32_t index, SteppedRoutine::Next next);
    void Destroy(const Slot& slot);
    void ReportError(uint32_t index, const std::exception_ptr& error);
    void Free(uint32_t index);
    // Once a span of the pool's: when far more slots exist than routines ran lately, the free
    // slots past the last one in use go, so that the pass no longer walks them.
    void TrimSlots();

    const Clock& clock_;
    Logger& log_;
    RoutineHosts& hosts_;
    uint32_t worldTag_;  // handles of other worlds name none of these routines
    detail::FramePool* pool_;
    std::vector<Slot> slots_;
    std::vector<Owner> owners_;  // parallel to slots_
    std::vector<uint32_t> free_;
    size_t running_ = 0;
    size_t peakRunning_ = 0;      // most running since the span began
    size_t lastPeakRunning_ = 0;  // the same over the span before
    // The first generation of a slot made anew: above that of every slot that went, so that no
    // handle of a routine that ran there names the routine that runs there now.
    uint32_t firstGeneration_ = 1;
    uint64_t frame_ = 0;
    double time_ = 0;
};

}  // namespace pr
