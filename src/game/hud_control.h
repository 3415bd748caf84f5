#pragma once
// HudControl: marks a button of the HUD that is no part of the level's progress (the sound and
// vibration toggles). A tap on one neither moves the level on nor is a wasted try: the gesture
// rule tells such taps apart by the clicks these buttons take.

#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}

namespace pr::game {

class HudControl : public Component {
  public:
    static void Register(TypeRegistry& registry);
};

}  // namespace pr::game
