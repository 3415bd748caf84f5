#pragma once
// RideOut: while a leader's animation controller plays a chosen state, this object moves as the
// leader does, from where both stood when the state began; so a prop that stays beside a tool
// (the paint sphere beside the brush) leaves the view with the tool's swipe-out. Outside that
// state the object stays wherever it is.

#include <string>

#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Animator;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class RideOut : public Component {
  public:
    Ref<Animator> leader;
    std::string stateName;

    static void Register(TypeRegistry& registry);

  protected:
    void OnLateUpdate() override;

  private:
    bool riding_ = false;
    Vector3 leaderFrom_, from_;
};

}  // namespace pr::game
