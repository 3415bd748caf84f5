#include "util/scene_object_extensions.h"

#include <stdexcept>

#include "platform/world/type_registry.h"
#include "util/transform_extensions.h"

pr::Transform& SceneObjectExtensions::GetChild(pr::GameObject& GO, int childIndex) {
    const int path[] = {childIndex};
    return TransformExtensions::GetChild(GO.transform(), path);
}

pr::Transform& SceneObjectExtensions::GetChild(pr::GameObject& GO,
                                               std::span<const int> childrenIndex) {
    return TransformExtensions::GetChild(GO.transform(), childrenIndex);
}

pr::Component& SceneObjectExtensions::CopyComponent(pr::GameObject& destination,
                                                    const pr::Component& original) {
    const pr::TypeInfo& type = original.type();
    if (!type.create)
        throw std::logic_error("CopyComponent: " + type.name +
                               " cannot be created by the registry");
    pr::Component& copy = destination.AddComponent(type);
    for (const pr::FieldInfo& f : type.fields)
        if (f.marked && f.copy) f.copy(copy, original);
    return copy;
}
