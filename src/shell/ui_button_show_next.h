#pragma once
// UIButton_ShowNext: keeps exactly one object of a list shown and steps to the next or the
// previous one, wrapping at both ends. Start-up hides them all and shows the first. The step
// operations are bound to buttons in the scene.

#include <vector>

#include "platform/core/ref.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

class UIButton_ShowNext : public Component {
  public:
    std::vector<Ref<GameObject>> SceneObjectsList;  // must not be empty

    void SelectNextSceneObject();
    void SelectPreviousSceneObject();
    // An index outside the list logs an error and changes nothing.
    void SelectSceneObject(int index);

    // The index shown, -1 before start-up.
    int shownIndex() const { return shownSceneObjectIndex; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;

  private:
    int count() const { return static_cast<int>(SceneObjectsList.size()); }
    int shownSceneObjectIndex = -1;
};

}  // namespace pr::shell
