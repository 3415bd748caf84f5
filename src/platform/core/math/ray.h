#pragma once
// A ray: an origin and a unit direction, in world units.

#include "platform/core/math/vector.h"

namespace pr {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pr
