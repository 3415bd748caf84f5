#include "platform/detail/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/world.h"

namespace pr {

void SuspendRoutine(Routine::promise_type& p, uint8_t kind, double seconds) {
    RoutineScheduler& s = *p.scheduler;
    auto& slot = s.slots_[p.slot];
    // Stores only what changed: a routine that waits a frame after every step leaves its slot
    // untouched, which keeps large numbers of them cheap. waitFrame is set once, at the start;
    // afterwards it is always older than the next frame.
    if (slot.wait != kind) slot.wait = kind;
    // Seconds of game time; a wait that is not a positive number is a one-frame wait.
    if (kind == WaitKind::kSeconds) slot.resumeAt = seconds > 0 ? s.time_ + seconds : s.time_;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].co) Free(i);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.co = routine.Release();
    slot.host = host.handle();
    slot.wait = WaitKind::kNone;
    slot.stopRequested = false;
    ++host.routines_;
    slot.co.promise().scheduler = this;
    slot.co.promise().slot = index;
    ++running_;
    frame_ = world_.clock().frameCount;
    time_ = world_.clock().time;
    slot.waitFrame = frame_;
    const RoutineHandle handle{index, slot.generation, worldTag_};
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
    resuming_.push_back(index);  // a stack: a resumed routine may start (and run) another
    slots_[index].co.resume();
    resuming_.pop_back();
    Slot& slot = slots_[index];  // the vector may have grown during the resume
    if (auto error = slot.co.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Component* host = world_.ResolveComponent(slot.host);
            world_.log().Write(LogLevel::Error,
                               std::string("Routine on '") +
                                   (host ? host->gameObject().name() : std::string("?")) +
                                   "' failed: " + e.what());
        }
    }
    if (slot.co.done() || slot.stopRequested) Free(index);
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& slot = slots_[index];
    if (std::find(resuming_.begin(), resuming_.end(), index) != resuming_.end()) {
        slot.stopRequested = true;  // it is on the stack; end it when it suspends
        return;
    }
    auto co = slot.co;
    slot.co = {};
    if (Component* host = world_.ResolveComponent(slot.host)) --host->routines_;
    slot.wait = WaitKind::kNone;
    ++slot.generation;
    free_.push_back(index);
    --running_;
    co.destroy();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.world_ != worldTag_ || h.index_ >= slots_.size()) return false;
    const Slot& s = slots_[h.index_];
    return s.generation == h.generation_ && s.co && !s.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Free(h.index_);
}

void RoutineScheduler::StopOf(Handle host, RoutineHandle h) {
    if (IsRunning(h) && slots_[h.index_].host == host) Free(h.index_);
}

void RoutineScheduler::StopAllOf(Handle host) {
    const Component* c = world_.ResolveComponent(host);
    if (running_ == 0 || (c && c->routines_ == 0)) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].co && slots_[i].host == host) Free(i);
}

void RoutineScheduler::Step(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    // Routines started during this pass wait: their waitFrame is this frame.
    const size_t count = slots_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.co || s.stopRequested || s.waitFrame >= frame) continue;
        // Half a microsecond of slack absorbs the rounding of summed frame steps.
        if (s.wait == WaitKind::kSeconds && time + 5e-7 < s.resumeAt) continue;
        Resume(i);
    }
}

}  // namespace pr
