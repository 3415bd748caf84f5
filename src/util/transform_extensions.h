#pragma once
// Per-axis setters of a transform's position, rotation and scale, a reset, and child lookup by a
// path of indices. Each setter reads the whole vector of its property, replaces one component and
// writes the vector back through the same property, so world setters keep the other two world
// values and local setters the other two local ones.

#include <initializer_list>
#include <span>

#include "platform/world/transform.h"

class TransformExtensions {
  public:
    TransformExtensions() = delete;

    static void setPosX(pr::Transform& trans, float x);
    static void setPosY(pr::Transform& trans, float y);
    static void setPosZ(pr::Transform& trans, float z);
    static void setPosLocX(pr::Transform& trans, float x);
    static void setPosLocY(pr::Transform& trans, float y);
    static void setPosLocZ(pr::Transform& trans, float z);
    // Euler angles in degrees.
    static void setRotX(pr::Transform& trans, float x);
    static void setRotY(pr::Transform& trans, float y);
    static void setRotZ(pr::Transform& trans, float z);
    static void setRotLocX(pr::Transform& trans, float x);
    static void setRotLocY(pr::Transform& trans, float y);
    static void setRotLocZ(pr::Transform& trans, float z);
    static void setScaleX(pr::Transform& trans, float x);
    static void setScaleY(pr::Transform& trans, float y);
    static void setScaleZ(pr::Transform& trans, float z);

    // World position to the origin, then local rotation to identity and local scale to one: a
    // child goes to the world origin, not to its parent's position.
    static void ResetTransformation(pr::Transform& trans);

    // Follows the indices in order, child of child; `trans` itself for an empty path. An index
    // the current transform does not have throws std::out_of_range, as the child lookup does.
    static pr::Transform& GetChild(pr::Transform& trans, std::span<const int> childrenIndex);
    static pr::Transform& GetChild(pr::Transform& trans, std::initializer_list<int> childrenIndex) {
        return GetChild(trans, std::span<const int>(childrenIndex.begin(), childrenIndex.size()));
    }
};
