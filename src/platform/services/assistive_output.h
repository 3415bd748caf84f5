#pragma once
// AssistiveOutput: what a game tells assistive technology about itself, the hint of the moment
// in words and which of its on-screen controls take a press. A page implements it with a live
// region that screen readers speak and a keyboard twin of each control; a window or a headless
// run has no listener and makes none.

#include <string>

namespace pr {

class AssistiveOutput {
  public:
    virtual ~AssistiveOutput() = default;
    // The words a screen reader says when it has finished what it is saying; empty says
    // nothing new.
    virtual void Say(const std::string& words) = 0;
    // Control number `control` (its `label` what a screen reader calls it) is on screen and
    // takes a press, or no longer does.
    virtual void Offer(int control, const std::string& label, bool offered) = 0;
};

}  // namespace pr
