#include "platform/detail/routine_scheduler.h"

#include <exception>
#include <new>

#include "platform/component.h"
#include "platform/world.h"

namespace pr {

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > detail::FramePool::kLargestBlock) return ::operator new(size);
    if (World* w = World::Current()) return w->routines().framePool().Allocate(size);
    // No world: a pool of its own, gone with the frame.
    detail::FramePool* pool = detail::FramePool::Create();
    void* frame = pool->Allocate(size);
    pool->Release();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (size > detail::FramePool::kLargestBlock)
        ::operator delete(frame);
    else
        detail::FramePool::Free(frame);
}

RoutineScheduler::RoutineScheduler(World& world, uint32_t worldTag)
    : world_(world), worldTag_(worldTag), pool_(detail::FramePool::Create()) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    pool_->Release();
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].co) Free(i);
}

// Inline, for the pass over all routines: a routine that waits a frame again costs only its
// resume and three tests of its frame.
inline void RoutineScheduler::Resume(uint32_t index) {
    Routine::CoHandle co = slots_[index].co;
    slots_[index].running = true;
    co.resume();
    Slot& slot = slots_[index];  // the vector may have grown during the resume
    slot.running = false;
    const Routine::promise_type& p = co.promise();
    if (p.error || co.done() || slot.stopRequested || p.wait == WaitKind::kSecondsFromNow)
        [[unlikely]]
        Settle(index);
}

void RoutineScheduler::Settle(uint32_t index) {
    Routine::CoHandle co = slots_[index].co;
    Routine::promise_type& p = co.promise();
    if (p.error) ReportError(index);
    if (co.done() || slots_[index].stopRequested) {
        Free(index);
        return;
    }
    // Seconds of game time; a wait that is not a positive number is a one-frame wait.
    const double seconds = p.seconds;
    owners_[index].resumeAt = seconds > 0 ? time_ + seconds : time_;
    p.wait = WaitKind::kSeconds;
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
        owners_.push_back({});
    }
    frame_ = world_.clock().frameCount;
    time_ = world_.clock().time;
    Slot& slot = slots_[index];
    slot.co = routine.Release();
    slot.startFrame = static_cast<uint32_t>(frame_);
    slot.fresh = true;
    slot.stopRequested = false;
    owners_[index].host = host.handle();
    ++host.routines_;
    ++running_;
    const RoutineHandle handle{index, owners_[index].generation, worldTag_};
    Resume(index);
    return handle;
}

void RoutineScheduler::ReportError(uint32_t index) {
    try {
        std::rethrow_exception(slots_[index].co.promise().error);
    } catch (const std::exception& e) {
        Component* host = world_.ResolveComponent(owners_[index].host);
        world_.log().Write(LogLevel::Error,
                           std::string("Routine on '") +
                               (host ? host->gameObject().name() : std::string("?")) +
                               "' failed: " + e.what());
    }
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.running) {
        slot.stopRequested = true;  // it is on the stack; end it when it suspends
        return;
    }
    auto co = slot.co;
    slot.co = {};
    slot.stopRequested = false;
    Owner& owner = owners_[index];
    if (Component* host = world_.ResolveComponent(owner.host)) --host->routines_;
    ++owner.generation;
    free_.push_back(index);
    --running_;
    co.destroy();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.world_ != worldTag_ || h.index_ >= slots_.size()) return false;
    const Slot& s = slots_[h.index_];
    return owners_[h.index_].generation == h.generation_ && s.co && !s.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Free(h.index_);
}

void RoutineScheduler::StopOf(Handle host, RoutineHandle h) {
    if (IsRunning(h) && owners_[h.index_].host == host) Free(h.index_);
}

void RoutineScheduler::StopAllOf(Handle host) {
    const Component* c = world_.ResolveComponent(host);
    if (running_ == 0 || (c && c->routines_ == 0)) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].co && owners_[i].host == host) Free(i);
}

void RoutineScheduler::Step(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    const auto stamp = static_cast<uint32_t>(frame);
    // Routines started during this pass wait: they are fresh and started in this frame.
    const size_t count = slots_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.co || s.stopRequested) continue;
        if (s.fresh) {
            if (s.startFrame == stamp) continue;
            s.fresh = false;
        }
        // Half a microsecond of slack absorbs the rounding of summed frame steps.
        if (s.co.promise().wait == WaitKind::kSeconds && time + 5e-7 < owners_[i].resumeAt)
            continue;
        Resume(i);
    }
}

}  // namespace pr
