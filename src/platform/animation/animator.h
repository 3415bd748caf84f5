#pragma once
// Animation controllers: bool and trigger parameters, states with one clip each, transitions on
// conditions and exit time (taken at once, without blending), clips with key-framed transform
// tracks and events that call methods by name on the components of the controller's object.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/math/rotation.h"
#include "platform/math/vector.h"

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
    // the length of its clip in seconds.
    float normalizedTime(int layer = 0) const;
    float currentClipLength(int layer = 0) const;
    const std::string& currentStateName() const;

    // Advances the play head by deltaTime x speed; called by the animation phase.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;

private:
    void EnterState(size_t index, float normalizedTime);
    void Sample();
    void FireEvents(float fromTime, float toTime, bool includeFrom);
    bool TakeTransition();
    const AnimatorParameter* FindParameter(const std::string& name) const;

    std::unordered_map<std::string, bool> values_;
    size_t state_ = 0;
    float time_ = 0;  // seconds into the current state, unbounded for loops
    bool entered_ = false;
};

}  // namespace pr
