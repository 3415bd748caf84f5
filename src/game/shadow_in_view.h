#pragma once
// ShadowInView: a tool that waits out of the camera's view (the brush after painting, parked
// above the work plan) would still cast its shadow on the wall the camera sees: a shadow of
// nothing the player can see. The meshes under this object cast shadows only while a sphere of
// `radius` around it is at least partly in the main camera's view.

#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class ShadowInView : public Component {
  public:
    float radius = 0.6f;  // world units around the object that its meshes stay within

    bool casting() const { return casting_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnLateUpdate() override;

  private:
    void Cast(GameObject& o, bool cast);
    bool casting_ = true;
    bool known_ = false;  // casting_ has been applied to the meshes
};

}  // namespace pr::game
