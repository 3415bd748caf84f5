#pragma once
// PaintTarget: where the paint's upward drag completes, on the screen. The paint measures each
// press from its own start and is full once the drag rises `share` of the screen's height (the
// level's rule), so at each press of painting a line marks that height above the press, and
// stays there after the release: a swipe that falls short and is started again shows, with the
// bar and the paint falling back, how far it had to go. Where that height is off the screen the
// line cannot be reached, and a note to start lower shows instead. Both go when the paint is
// done.

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class Canvas;
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class PaintTarget : public Component {
  public:
    Ref<MainManager> mainManager;
    Ref<Canvas> canvas;
    Ref<GameObject> target;      // the line, centred on the height to reach
    Ref<GameObject> startLower;  // shown in its place when that height is off the screen
    float share = 0.44f;         // of the screen's height above the press

    // The screen height (pixels, origin at the bottom) the last press must reach; -1 before one.
    float targetY() const { return targetY_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnUpdate() override;

  private:
    void Show(float pressY);
    void Hide();
    float targetY_ = -1;
    bool done_ = false;
};

}  // namespace pr::game
