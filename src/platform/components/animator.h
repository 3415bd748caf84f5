#pragma once
// Animation controllers: bool and trigger parameters, states with one clip each, transitions on
// conditions and exit time (taken at once, without blending), clips with key-framed transform
// tracks and events that call methods by name on the components of the controller's object.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/world/component.h"

namespace pr {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// A key-framed property of the controller's object or of a child named by `path`.
struct AnimationTrack {
    enum class Property { LocalPosition, LocalEuler, LocalScale, Active };
    std::string path;  // empty: the object itself
    Property property = Property::LocalPosition;
    struct Key {
        float time = 0;
        Vector3 value;  // Active: x != 0
    };
    std::vector<Key> keys;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;
};

// Enabling the object starts the controller afresh: the default state at time 0 and every
// parameter at its default value. Events and transitions happen in the animation phase only;
// Play asks for a state that is entered at the next update.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void Play(const std::string& stateName, float normalizedTime = 0);

    // Layer 0 only: the normalised time of the current state (passes of a loop add 1 each) and
    // the length of its clip in seconds; 0 for both before the first update.
    float normalizedTime(int layer = 0) const;
    float currentClipLength(int layer = 0) const;
    const std::string& currentStateName() const;

    // Advances the play head by deltaTime x speed; called by the animation phase.
    void Advance(float deltaTime);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Restart();
    bool EnterState(size_t index, float normalizedTime);  // false: an entry event stopped it
    void ResolveTracks();
    void Sample();
    // Fires the events whose time lies in (fromTime, toTime], or [fromTime, toTime] with
    // includeFrom; false when an event changed the state or switched the animator off.
    bool FireEvents(double fromTime, double toTime, bool includeFrom);
    bool FireEvent(const AnimationEvent& event);
    bool TakeTransition(double fromNormalized, double toNormalized);
    bool ConditionsHold(const AnimatorTransition& t) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
    const AnimatorState* current() const;

    std::unordered_map<std::string, bool> values_;
    const AnimatorController* synced_ = nullptr;  // the controller values_ was laid out for
    size_t state_ = 0;
    double time_ = 0;  // seconds into the current state, unbounded
    bool entered_ = false;
    uint32_t entries_ = 0;  // counts state entries, so event firing can tell it was overtaken
    int pendingState_ = -1;
    float pendingTime_ = 0;
    std::vector<Handle> trackTargets_;  // objects of the current clip's tracks
};

// A world's enabled animation controllers, in the order they were enabled (its PerWorld entry).
// Kept by the animators themselves, so that the animation phase walks them without searching or
// allocating; one that is disabled leaves a hole, which the phase closes.
struct AnimatorList {
    std::vector<Handle> enabled;
};

namespace systems {
// The animation phase: every enabled controller advances by the frame's step.
void AdvanceAnimators(World& world);
}  // namespace systems

}  // namespace pr
