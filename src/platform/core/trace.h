#pragma once
// A listener that sees what a level does: objects switching on and off, clicks, animator
// parameters and speeds, scene loads. The trace writer of the app is one; tests may be others.
// Log messages reach it through the logger's sinks instead.

#include <string>

namespace pr {

class GameObject;
class Button;
class Animator;

class TraceListener {
  public:
    virtual ~TraceListener() = default;
    virtual void OnActiveChanged(const GameObject&, bool /*active*/) {}
    virtual void OnClick(const Button&) {}
    // `value` is "true"/"false" for bools, "trigger" for a trigger, the number for "speed".
    virtual void OnAnimator(const Animator&, const std::string& /*parameter*/,
                            const std::string& /*value*/) {}
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
};

}  // namespace pr
