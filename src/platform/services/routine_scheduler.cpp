#include "platform/services/routine_scheduler.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

namespace pr {

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > detail::FramePool::kLargestBlock) return ::operator new(size);
    if (detail::FramePool* current = CurrentFramePool()) return current->Allocate(size);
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

RoutineScheduler::RoutineScheduler(const Clock& clock, Logger& log, RoutineHosts& hosts,
                                   uint32_t worldTag)
    : clock_(clock),
      log_(log),
      hosts_(hosts),
      worldTag_(worldTag),
      pool_(detail::FramePool::Create()) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    pool_->Release();
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].frame) Free(i);
}

// Inline, for the pass over all routines: a routine that waits a frame again costs only its
// resume and three tests of its frame.
inline void RoutineScheduler::Resume(uint32_t index) {
    Routine::CoHandle co = slots_[index].co();
    slots_[index].flags |= Slot::kRunning;
    co.resume();
    Slot& slot = slots_[index];  // the vector may have grown during the resume
    slot.flags &= ~Slot::kRunning;
    const Routine::promise_type& p = co.promise();
    if (p.error || co.done() || slot.Has(Slot::kStopRequested) ||
        p.wait == WaitKind::kSecondsFromNow) [[unlikely]]
        Settle(index);
}

// The same for a stepped routine: one call, and a stepped routine that waits a frame again
// touches nothing but its slot and its record.
inline void RoutineScheduler::Step(uint32_t index, float deltaTime, SteppedRoutine* ahead) {
    SteppedRoutine* routine = slots_[index].stepped();
    slots_[index].flags |= Slot::kRunning;
    SteppedRoutine::Next next;
    try {
        next = routine->Step(deltaTime, ahead);
    } catch (...) {
        slots_[index].flags &= ~Slot::kRunning;
        ReportError(index, std::current_exception());
        Free(index);
        return;
    }
    Slot& slot = slots_[index];  // the vector may have grown during the step
    slot.flags &= ~Slot::kRunning;
    if (next == SteppedRoutine::kNextFrame &&
        !slot.Has(Slot::kStopRequested | Slot::kSteppedSeconds)) [[likely]]
        return;
    SettleStepped(index, next);
}

void RoutineScheduler::SettleStepped(uint32_t index, SteppedRoutine::Next next) {
    Slot& slot = slots_[index];
    if (next == SteppedRoutine::kDone || slot.Has(Slot::kStopRequested)) {
        Free(index);
        return;
    }
    slot.flags &= ~(Slot::kSteppedFrame | Slot::kSteppedSeconds);
    if (next == SteppedRoutine::kNextFrame) {
        slot.flags |= Slot::kSteppedFrame;
        return;
    }
    // As for a coroutine's wait of seconds.
    const double seconds = slot.stepped()->seconds;
    owners_[index].resumeAt = seconds > 0 ? time_ + seconds : time_;
    slot.flags |= Slot::kSteppedSeconds;
}

void RoutineScheduler::Settle(uint32_t index) {
    Routine::CoHandle co = slots_[index].co();
    Routine::promise_type& p = co.promise();
    if (p.error) ReportError(index, p.error);
    if (co.done() || slots_[index].Has(Slot::kStopRequested)) {
        Free(index);
        return;
    }
    // Seconds of game time; a wait that is not a positive number is a one-frame wait.
    const double seconds = p.seconds;
    owners_[index].resumeAt = seconds > 0 ? time_ + seconds : time_;
    p.wait = WaitKind::kSeconds;
}

RoutineHandle RoutineScheduler::Start(Handle host, Routine routine) {
    if (!routine) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
        owners_.push_back({});
        owners_.back().generation = firstGeneration_;
    }
    frame_ = clock_.frameCount;
    time_ = clock_.time;
    Slot& slot = slots_[index];
    const bool stepped = routine.stepped_ != nullptr;
    slot.frame = stepped ? static_cast<void*>(routine.stepped_) : routine.handle_.address();
    routine.stepped_ = nullptr;
    routine.handle_ = {};
    slot.startFrame = static_cast<uint32_t>(frame_);
    slot.flags = Slot::kFresh;
    if (stepped)
        slot.flags |= Slot::kSteppedFrame | (slot.stepped()->prefetches() ? Slot::kPrefetches : 0u);
    owners_[index].host = host;
    if (uint32_t* count = hosts_.RoutineCount(host)) ++*count;
    if (++running_ > peakRunning_) peakRunning_ = running_;
    const RoutineHandle handle{index, owners_[index].generation, worldTag_};
    if (stepped)
        Step(index, clock_.deltaTime);
    else
        Resume(index);
    return handle;
}

void RoutineScheduler::ReportError(uint32_t index, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log_.Write(LogLevel::Error,
                   "Routine on '" + hosts_.HostName(owners_[index].host) + "' failed: " + e.what());
    }
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.Has(Slot::kRunning)) {
        slot.flags |= Slot::kStopRequested;  // it is on the stack; end it when it suspends
        return;
    }
    const Slot gone = slot;
    slot.frame = nullptr;
    slot.flags = 0;
    Owner& owner = owners_[index];
    if (uint32_t* count = hosts_.RoutineCount(owner.host)) --*count;
    ++owner.generation;
    free_.push_back(index);
    --running_;
    Destroy(gone);
}

void RoutineScheduler::Destroy(const Slot& slot) {
    if (slot.IsStepped())
        slot.stepped()->Destroy();
    else
        slot.co().destroy();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (h.world_ != worldTag_ || h.index_ >= slots_.size()) return false;
    const Slot& s = slots_[h.index_];
    return owners_[h.index_].generation == h.generation_ && s.frame && !s.Has(Slot::kStopRequested);
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) Free(h.index_);
}

void RoutineScheduler::StopOf(Handle host, RoutineHandle h) {
    if (IsRunning(h) && owners_[h.index_].host == host) Free(h.index_);
}

void RoutineScheduler::StopAllOf(Handle host) {
    if (running_ == 0) return;
    if (const uint32_t* count = hosts_.RoutineCount(host); count && *count == 0) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].frame && owners_[i].host == host) Free(i);
}

// How many routines ahead the pass prefetches: enough for a target to arrive from memory while
// the routines before it step.
constexpr uint32_t kPrefetchAhead = 16;

void RoutineScheduler::Step(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    const auto stamp = static_cast<uint32_t>(frame);
    // The frame step is the same for every routine of the pass.
    const float deltaTime = clock_.deltaTime;
    // Routines started during this pass wait: they are fresh and started in this frame.
    const size_t count = slots_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        // The common case first: a stepped routine past its first frame, waiting a frame.
        if ((s.flags & ~Slot::kPrefetches) == Slot::kSteppedFrame) [[likely]] {
            SteppedRoutine* ahead = nullptr;
            if (s.Has(Slot::kPrefetches) && i + kPrefetchAhead < count &&
                slots_[i + kPrefetchAhead].Has(Slot::kPrefetches))
                ahead = slots_[i + kPrefetchAhead].stepped();
            Step(i, deltaTime, ahead);
            continue;
        }
        if (!s.frame || s.Has(Slot::kStopRequested)) continue;
        if (s.Has(Slot::kFresh)) {
            if (s.startFrame == stamp) continue;
            s.flags &= ~Slot::kFresh;
        }
        // Half a microsecond of slack absorbs the rounding of summed frame steps.
        if (s.IsStepped()) {
            if (s.Has(Slot::kSteppedSeconds) && time + 5e-7 < owners_[i].resumeAt) continue;
            Step(i, deltaTime);
            continue;
        }
        if (s.co().promise().wait == WaitKind::kSeconds && time + 5e-7 < owners_[i].resumeAt)
            continue;
        Resume(i);
    }
    // Frames of the routines that ended in the pass are back in the pool: the point to give back
    // what a burst left spare, and the slots follow the pool's spans.
    if (pool_->EndFrame()) TrimSlots();
}

namespace {
// Fewer slots than this are never trimmed: walking them costs next to nothing.
constexpr size_t kSlotsAlwaysKept = 1024;

// Keeps the first `size` elements, with room for `capacity`.
template <class T>
void KeepFirst(std::vector<T>& v, size_t size, size_t capacity) {
    std::vector<T> kept;
    kept.reserve(capacity);
    kept.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(size));
    v.swap(kept);
}
}  // namespace

void RoutineScheduler::TrimSlots() {
    const size_t recent = std::max(peakRunning_, lastPeakRunning_);
    lastPeakRunning_ = peakRunning_;
    peakRunning_ = running_;
    if (slots_.size() <= kSlotsAlwaysKept || slots_.size() <= 4 * recent) return;
    size_t end = slots_.size();
    while (end > 0 && !slots_[end - 1].frame) --end;
    // Routines still running far out keep their slots; trimming a little would only churn.
    if (end * 2 > slots_.size()) return;
    for (size_t i = end; i < owners_.size(); ++i)
        firstGeneration_ = std::max(firstGeneration_, owners_[i].generation);
    const size_t room = std::max(end, recent + recent / 2);
    KeepFirst(slots_, end, room);
    KeepFirst(owners_, end, room);
    // The free slots that stay, the lowest handed out first, so that the routines that start next
    // keep to the front.
    std::vector<uint32_t> free;
    free.reserve(room);
    for (size_t i = end; i-- > 0;)
        if (!slots_[i].frame) free.push_back(static_cast<uint32_t>(i));
    free_.swap(free);
}

}  // namespace pr
