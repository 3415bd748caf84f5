#include "util/scene_object_extensions.h"

#include "util/transform_extensions.h"

pr::Transform& SceneObjectExtensions::GetChild(pr::GameObject& GO, int childIndex) {
    const int path[] = {childIndex};
    return TransformExtensions::GetChild(GO.transform(), path);
}

pr::Transform& SceneObjectExtensions::GetChild(pr::GameObject& GO, std::span<const int> childrenIndex) {
    return TransformExtensions::GetChild(GO.transform(), childrenIndex);
}
