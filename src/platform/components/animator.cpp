/*
 * Plays state-machine animation: each update moves a play head through the current state's clip,
 * writes the clip's key-framed tracks to transforms, calls the clip's events by method name and
 * takes transitions whose conditions hold. AdvanceAnimators walks the world's enabled list and
 * calls Advance, which enters states first, then checks transitions, then steps, poses and fires
 * events. Event handlers are game code that may set parameters, swap the controller or disable the
 * object halfway through, so playback compares synced_ with the controller and watches the
 * entries_ counter before it goes on. Play only records a request, which the next Advance carries
 * out.
 */
#include "platform/components/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/world/game_object.h"
#include "platform/world/send_message.h"
#include "platform/world/world.h"

namespace pr {

namespace {
// Play-head comparisons allow for the rounding of summed frame steps, so that an event at 1 s
// fires on the 60th frame of 1/60 s, not the 61st.
constexpr double kEpsilon = 1e-6;
// A looping clip far shorter than a frame would otherwise fire its events without end.
constexpr long long kMaxPassesPerUpdate = 1000;

Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Needs at least one key, which Sample ensures, and keys in time order. Times outside the keys
// hold the first or last value. Between keys at 1 s and 3 s, t = 1.5 blends a quarter of the way.
// Of two keys with the same time the later one counts from that time on, which gives a jump.
Vector3 SampleVector(const std::vector<AnimationTrack::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t < b.time) {
            const float span = b.time - a.time;
            return span > 0 ? Mix(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

// Steps instead of blending: the last key at or before t decides, and before the first key the
// first one does. Needs a non-empty list.
bool SampleActive(const std::vector<AnimationTrack::Key>& keys, float t) {
    const AnimationTrack::Key* at = &keys.front();
    for (const auto& k : keys)
        if (k.time <= t) at = &k;
    return at->value.x != 0;
}
}  // namespace

// --- parameters ------------------------------------------------------------------------------

const AnimatorParameter* Animator::FindParameter(const std::string& name) const {
    if (!controller) return nullptr;
    for (const auto& p : controller->parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Restart has to come before the write: it resets the values, so a value set right after a
// controller swap would otherwise be lost at the next Advance. With no controller any name is
// accepted without a warning, and the value lasts until a controller is assigned and Restart
// clears it.
void Animator::SetBool(const std::string& name, bool value) {
    if (synced_ != controller.get()) Restart();
    if (controller && !FindParameter(name)) {
        world().log().Write(LogLevel::Warning, "Animator on '" + gameObject().name() +
                                                   "' has no parameter '" + name + "'");
        return;
    }
    if (auto it = values_.find(name); it != values_.end())
        it->second = value;
    else
        values_.emplace(name, value);
    if (TraceListener* t = world().tracer()) {
        const AnimatorParameter* p = FindParameter(name);
        const bool trigger = p && p->type == AnimatorParameter::Type::Trigger;
        t->OnAnimator(*this, name, value ? (trigger ? "trigger" : "true") : "false");
    }
}

// Unknown names read as false. It does not resynchronise, so after a controller swap it answers
// from the old values until SetBool, Play or Advance runs.
bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second;
}

// A trigger is stored as an ordinary bool; what sets it apart is that TakeTransition puts it back
// to false when a transition uses it.
void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetBool(name, false);
}

// --- states ----------------------------------------------------------------------------------

int Animator::FindState(const std::string& name) const {
    if (!controller) return -1;
    for (size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == name) return int(i);
    return -1;
}

// Null until a state has been entered. The range check matters because the public controller may
// be replaced by one with fewer states before Restart runs.
const AnimatorState* Animator::current() const {
    if (!entered_ || !controller || state_ >= controller->states.size()) return nullptr;
    return &controller->states[state_];
}

// The index stays valid until it is used because Restart drops the request when the controller
// changes. A later call replaces an earlier one. A normalizedTime of 0.5 on a 2 s clip starts at 1
// s; EnterState raises negative times to 0.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (synced_ != controller.get()) Restart();
    const int index = FindState(stateName);
    if (index < 0) {
        world().log().Write(LogLevel::Warning, "Animator on '" + gameObject().name() +
                                                   "' has no state '" + stateName + "'");
        return;
    }
    pendingState_ = index;
    pendingTime_ = normalizedTime;
}

// Not wrapped or capped at 1: 3 s into a 2 s clip reads 1.5, whether or not the state loops.
float Animator::normalizedTime(int) const {
    const AnimatorState* s = current();
    if (!s || !s->clip || s->clip->length <= 0) return 0;
    // A play head beyond the float range (a tiny clip at a huge speed) reads as the largest.
    return float(std::min(time_ / s->clip->length, double(std::numeric_limits<float>::max())));
}

float Animator::currentClipLength(int) const {
    const AnimatorState* s = current();
    return s && s->clip ? s->clip->length : 0.0f;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimatorState* s = current();
    return s ? s->name : kNone;
}

void Animator::Restart() {
    ++entries_;  // events still being fired belong to the old run
    synced_ = controller.get();
    values_.clear();
    if (controller)
        for (const auto& p : controller->parameters)
            values_[p.name] = p.type == AnimatorParameter::Type::Bool && p.defaultValue;
    entered_ = false;
    state_ = 0;
    time_ = 0;
    pendingState_ = -1;
    trackTargets_.clear();
}

// Tracks are resolved and the pose applied before the events fire, so handlers see the object as
// the new state shows it. The window from time_ to time_ with its start included fires events
// lying exactly at the entry time, such as one at 0 s, which the half-open windows of later steps
// would pass over.
bool Animator::EnterState(size_t index, float normalizedTime) {
    state_ = index;
    entered_ = true;
    ++entries_;
    const AnimatorState& s = controller->states[index];
    const double length = s.clip ? s.clip->length : 0.0;
    time_ = std::max(0.0, double(normalizedTime) * length);
    ResolveTracks();
    Sample();
    return FireEvents(time_, time_, true);
}

// Keeps one handle per track, a null one for a missing child, so that indices match clip.tracks.
// The lookup runs once per entry: a child added later is not animated until a state is entered
// again.
void Animator::ResolveTracks() {
    trackTargets_.clear();
    const AnimatorState* s = current();
    if (!s || !s->clip) return;
    for (const auto& track : s->clip->tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
        trackTargets_.push_back(target ? target->handle() : Handle{});
    }
}

void Animator::Sample() {
    const AnimatorState* s = current();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    // time_ grows without bound, so it is mapped into the clip here. On a 2 s clip, 5 s shows 1 s
    // when looping and the end pose when not; a looping clip at exactly 2 s shows its start.
    double at = time_;
    if (clip.length <= 0)
        at = 0;
    else if (s->loop)
        at = std::fmod(time_, double(clip.length));
    else
        at = std::min(time_, double(clip.length));
    const float t = float(at);
    for (size_t i = 0; i < clip.tracks.size() && i < trackTargets_.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* target = world().Resolve(trackTargets_[i]);
        if (!target) continue;
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimationTrack::Property::LocalPosition:
                tr.SetLocalPosition(SampleVector(track.keys, t));
                break;
            case AnimationTrack::Property::LocalEuler:
                tr.SetLocalEulerAngles(SampleVector(track.keys, t));
                break;
            case AnimationTrack::Property::LocalScale:
                tr.SetLocalScale(SampleVector(track.keys, t));
                break;
            case AnimationTrack::Property::Active: {
                const bool on = SampleActive(track.keys, t);
                // Calls SetActive only on a change, not on every frame the track holds the same
                // value.
                if (target->activeSelf() != on) target->SetActive(on);
                break;
            }
        }
    }
}

// --- events ----------------------------------------------------------------------------------

bool Animator::FireEvent(const AnimationEvent& event) {
    int received = 0;
    try {
        received = SendMessage(gameObject(), event.functionName);
    } catch (const std::exception& e) {
        world().log().Write(LogLevel::Error, "Animation event " + event.functionName + " on '" +
                                                 gameObject().name() + "': " + e.what());
        return isActiveAndEnabled();
    }
    if (received == 0)
        world().log().Write(LogLevel::Error, "Animation event " + event.functionName + " on '" +
                                                 gameObject().name() +
                                                 "': no component has that method");
    return isActiveAndEnabled();
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState* s = current();
    if (!s || !s->clip || s->clip->events.empty()) return true;
    const AnimationClip& clip = *s->clip;
    const uint32_t entries = entries_;
    // Both ends are shifted by the same tolerance, so adjoining windows neither repeat nor drop an
    // event. With a step ending at 0.9999999 s, an event at 1 s fires in that step and not in the
    // next.
    auto inWindow = [&](double at) {
        return (includeFrom ? at >= from - kEpsilon : at > from + kEpsilon) && at <= to + kEpsilon;
    };
    const double length = clip.length;
    // Passes of a looping clip are counted in doubles: a tiny clip at a huge speed passes more
    // times in one update than any integer holds. Only the last passes are played, and the
    // loop counts them itself, since a pass number that large plus one is the same number.
    double first = 0, last = 0;
    // A state that does not loop keeps the single pass 0. For a looping 2 s clip stepping from 3.9
    // to 4.6, passes 1 and 2 are tried; an event at 0.5 s falls at 2.5 and 4.5, and only the
    // second lies in the window.
    if (s->loop && length > 0) {
        last = std::floor((to + kEpsilon) / length);
        first = std::max(
            {0.0, std::floor((from - kEpsilon) / length), last - double(kMaxPassesPerUpdate)});
    }
    if (!std::isfinite(last)) return true;
    for (long long k = 0; k <= kMaxPassesPerUpdate && first + double(k) <= last; ++k) {
        const double base = (first + double(k)) * length;
        for (const AnimationEvent& e : clip.events) {
            if (!inWindow(base + e.time)) continue;
            // Any state entry or restart ends the firing, even re-entry into the same state, and
            // the remaining events are dropped. A handler that merely calls Play on the same
            // controller does not stop it, as that only records a request.
            if (!FireEvent(e) || entries_ != entries || synced_ != controller.get()) return false;
        }
    }
    return true;
}

// --- transitions -----------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const bool v = GetBool(c.parameter);
        if (c.mode == AnimatorCondition::Mode::IfNot ? v : !v) return false;
    }
    return true;
}

// Takes the first transition in list order that qualifies. The two arguments bound the stretch
// just played, in clip lengths; equal ones ask for a decision without movement.
bool Animator::TakeTransition(double fromN, double toN) {
    const AnimatorState* s = current();
    if (!s) return false;
    for (const AnimatorTransition& t : s->transitions) {
        if (!ConditionsHold(t)) continue;
        if (t.hasExitTime) {
            const double x = t.exitTime;
            bool reached;
            if (s->loop) {
                // The first time the play head reaches exitTime, or a whole pass later.
                const double k = std::floor(toN + kEpsilon - x);
                reached = toN > fromN && k >= 0 && x + k > fromN + kEpsilon;
            } else {
                // Stays reached once passed, so a condition that turns true later can still take
                // the transition.
                reached = toN + kEpsilon >= x;
            }
            if (!reached) continue;
        }
        const int target = FindState(t.to);
        if (target < 0) {
            world().log().Write(LogLevel::Error, "Animator on '" + gameObject().name() +
                                                     "': no state '" + t.to + "'");
            continue;
        }
        // Triggers are spent only once the target is known to exist, and before the state is
        // entered, so one set again by an entry event survives.
        for (const auto& c : t.conditions)
            if (const AnimatorParameter* p = FindParameter(c.parameter);
                p && p->type == AnimatorParameter::Type::Trigger)
                values_[c.parameter] = false;
        EnterState(size_t(target), 0);
        return true;
    }
    return false;
}

// --- the update ------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (synced_ != controller.get()) Restart();
    if (!controller || controller->states.empty()) return;
    // An event may hand this animator another controller; the one playing lives to the end of
    // the update.
    const std::shared_ptr<const AnimatorController> playing = controller;
    // Checked after steps that can run handlers: false once the animator is disabled or its
    // controller differs from the one last synchronised.
    auto alive = [this] { return isActiveAndEnabled() && synced_ == controller.get(); };
    if (!entered_) {
        // A default state name that is not found falls back to the first state.
        const int d = FindState(controller->defaultState);
        EnterState(d < 0 ? 0 : size_t(d), 0);
        if (!alive()) return;
    }
    if (pendingState_ >= 0) {
        const int index = pendingState_;
        // Cleared before entering, so that a Play made by an entry event is kept for the next
        // update.
        pendingState_ = -1;
        EnterState(size_t(index), pendingTime_);
        if (!alive()) return;
    }
    // Decisions do not wait for the play head: a transition whose conditions hold is taken
    // even at speed 0. Chains are cut after one visit per state.
    const size_t maxChain = controller->states.size();
    size_t taken = 0;
    for (double n = normalizedTime(); taken < maxChain && TakeTransition(n, n);
         n = normalizedTime()) {
        ++taken;
        if (!alive()) return;
    }
    const AnimatorState& s = *current();
    const double step = double(deltaTime) * double(speed) * double(s.speed);
    // A zero or negative step leaves the play head where it is; clips do not run backwards.
    if (step <= 0) return;
    const double length = s.clip ? s.clip->length : 0.0;
    const double from = time_;
    time_ += step;
    const uint32_t entries = entries_;
    Sample();
    // After a state entry, from and length no longer describe the current state, so the exit-time
    // test below must not use them.
    if (!FireEvents(from, time_, false) || !alive() || entries_ != entries) return;
    if (length <= 0) {
        // A state without a clip, or with one of no length, counts as played once: exit times up
        // to 1 are reached if it does not loop.
        if (taken < maxChain) TakeTransition(1, 1);
        return;
    }
    if (taken < maxChain && TakeTransition(from / length, time_ / length))
        ++taken;
    else
        return;
    // The new state may pass straight on to another. The count is shared with the chain before the
    // step, so two states that lead to each other stop after two transitions in all.
    for (double n = normalizedTime(); taken < maxChain && alive() && TakeTransition(n, n);
         n = normalizedTime())
        ++taken;
}

// Appends on every enabling, so an animator re-enabled during the walk lands beyond its saved
// count.
void Animator::OnEnable() {
    Restart();
    world().PerWorld<AnimatorList>().enabled.push_back(handle());
}

void Animator::OnDisable() {
    // Left as a hole: the animation phase may be walking the list; it closes the holes.
    for (Handle& h : world().PerWorld<AnimatorList>().enabled)
        if (h == handle()) h = Handle{};
}

namespace systems {
void AdvanceAnimators(World& world) {
    auto& list = world.PerWorld<AnimatorList>().enabled;
    const float dt = world.clock().deltaTime;
    // Animators enabled during this walk start at the next frame.
    const size_t count = list.size();
    // Goes by index and copies the handle, because a handler that enables another animator appends
    // to this list and may move its storage.
    for (size_t i = 0; i < count; ++i) {
        const Handle h = list[i];
        if (h.IsNull()) continue;
        auto* animator = dynamic_cast<Animator*>(world.ResolveComponent(h));
        if (!animator || !animator->isActiveAndEnabled()) continue;
        world.Guarded("Animator", [animator, dt] { animator->Advance(dt); });
    }
    // The holes are closed only after the walk, when no index is in use; the others keep their
    // order.
    list.erase(std::remove(list.begin(), list.end(), Handle{}), list.end());
}
}  // namespace systems

}  // namespace pr
