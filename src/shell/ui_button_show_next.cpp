#include "shell/ui_button_show_next.h"

#include <string>

#include "platform/core/log.h"
#include "platform/world/type_registry.h"

namespace pr::shell {

void UIButton_ShowNext::OnStart() {
    for (const Ref<GameObject>& o : SceneObjectsList) o->SetActive(false);
    SelectNextSceneObject();
}

void UIButton_ShowNext::SelectSceneObject(int index) {
    if (index < 0 || index >= count()) {
        Log::Error("UIButton_ShowNext (" + gameObject().name() + "): index " +
                   std::to_string(index) + " is outside the list of " + std::to_string(count()) +
                   " objects");
        return;
    }
    if (shownSceneObjectIndex >= 0)
        SceneObjectsList[static_cast<size_t>(shownSceneObjectIndex)]->SetActive(false);
    shownSceneObjectIndex = index;
    SceneObjectsList[static_cast<size_t>(index)]->SetActive(true);
}

void UIButton_ShowNext::SelectNextSceneObject() {
    SelectSceneObject(shownSceneObjectIndex >= count() - 1 ? 0 : shownSceneObjectIndex + 1);
}

void UIButton_ShowNext::SelectPreviousSceneObject() {
    SelectSceneObject(shownSceneObjectIndex > 0 ? shownSceneObjectIndex - 1 : count() - 1);
}

void UIButton_ShowNext::Register(TypeRegistry& r) {
    using U = UIButton_ShowNext;
    r.Register<U>("UIButton_ShowNext")
        .Field("SceneObjectsList", &U::SceneObjectsList)
        .Method("SelectNextSceneObject", &U::SelectNextSceneObject)
        .Method("SelectPreviousSceneObject", &U::SelectPreviousSceneObject)
        .Method("SelectSceneObject", &U::SelectSceneObject);
}

}  // namespace pr::shell
