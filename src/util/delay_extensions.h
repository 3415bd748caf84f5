#pragma once
// Delayed actions hosted by the calling component: the wait lives and dies with it.

#include <functional>

#include "platform/world/component.h"

class DelayExtensions {
  public:
    DelayExtensions() = delete;
    // Runs theDelegate once, `time` seconds of game time later, on a routine of `me`. The action
    // never runs if `me`'s object is deactivated or destroyed, or its routines are stopped, first.
    static void Invoke(pr::Component& me, std::function<void()> theDelegate, float time);
};
