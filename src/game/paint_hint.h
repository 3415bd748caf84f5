#pragma once
// PaintHint: the paint step's hint, an upward-drag hand in the style of the others. It slides up
// into the lower right from below the screen when the paint tool brings the brush in, and goes
// at the first press of painting (presses during the brush's swipe-in do nothing, so they leave
// it). Its place follows the canvas, a resized one too: at (3W/8, -0.3H) when shown, just below
// the bottom edge when hidden, as the up-and-down hint stands.

#include "platform/core/math/vector.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Canvas;
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class PaintHint : public Component {
  public:
    Ref<MainManager> mainManager;
    Ref<Canvas> canvas;
    Ref<GameObject> hint;
    float slideTime = 0.3f;

    bool shown() const { return shown_ && !done_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    void Place(GameObject& h) const;
    bool shown_ = false;
    bool done_ = false;
    float slid_ = 0;  // seconds of the slide in
};

}  // namespace pr::game
