#pragma once
// HideOnCue: takes a hint off the screen for good once its gesture is done, told by a cue object
// becoming active (a step marker, say). A hint whose slide in was asked for with a delay would
// otherwise still come in after a gesture made quicker than the delay, and stay.

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class GameObject;
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class HideOnCue : public Component {
  public:
    Ref<GameObject> target;
    Ref<GameObject> cue;

    static void Register(TypeRegistry& registry);

  protected:
    void OnLateUpdate() override;
};

}  // namespace pr::game
