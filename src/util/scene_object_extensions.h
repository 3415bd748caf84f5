#pragma once
// Child lookup on a scene object, and copying a component onto another object through the type
// registry.

#include <initializer_list>
#include <span>

#include "platform/world/component.h"
#include "platform/world/game_object.h"
#include "platform/world/transform.h"

class SceneObjectExtensions {
  public:
    SceneObjectExtensions() = delete;

    // The child of GO's transform at that index; std::out_of_range when there is none.
    static pr::Transform& GetChild(pr::GameObject& GO, int childIndex);
    // TransformExtensions::GetChild on GO's transform.
    static pr::Transform& GetChild(pr::GameObject& GO, std::span<const int> childrenIndex);
    static pr::Transform& GetChild(pr::GameObject& GO, std::initializer_list<int> childrenIndex) {
        return GetChild(GO, std::span<const int>(childrenIndex.begin(), childrenIndex.size()));
    }

    // Adds a component of original's exact class to `destination` and copies into it the
    // fields registered as designer-set, as they are: a reference ends up naming the same
    // target. Every other field keeps the value a new component starts with. Throws
    // std::logic_error for a class the registry cannot create.
    static pr::Component& CopyComponent(pr::GameObject& destination, const pr::Component& original);
};
