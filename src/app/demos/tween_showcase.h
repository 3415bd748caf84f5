#pragma once
// TweenShowcase: the demo of the tween library (assets/scenes/demo/tweens.json). Each target
// loops one kind of tween, chained through completion actions and delayed calls, and the label
// says which is which.

#include "platform/world/component.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"

namespace pr::app {

class TweenShowcase : public Component {
  public:
    Ref<Transform> mover;    // slides back and forth: LocalPosition
    Ref<Transform> spinner;  // turns a third of a turn at a time: LocalEulerAdd
    Ref<Transform> bouncer;  // pops in scale: Bounce
    Ref<Transform> shaker;   // shakes about its axes: Shaking
    Ref<Transform> tinted;   // changes colour: ColorMaterial (needs a mesh renderer)
    Ref<Transform> fill;     // fills up: FillImageUI (needs an image)

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;

  private:
    // The loops; each one re-arms itself when its tween ends.
    void Slide(bool right);
    void Spin();
    void Pop();
    void Shake();
    void Tint(bool warm);
    void Fill();
};

}  // namespace pr::app
