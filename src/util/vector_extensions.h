#pragma once
// Random vectors drawn from the running world's generator (seeded with the world, shared with
// every other draw of the game), x first, then y, then z; both ends of each range included. The
// vector argument only lets the call read as a method of a vector: it is not looked at.

#include "platform/core/math/vector.h"

class VectorExtensions {
  public:
    VectorExtensions() = delete;

    // Each component in [-X, X], [-Y, Y], [-Z, Z].
    static pr::Vector3 RandomVector3(pr::Vector3 vec, float X, float Y, float Z);
    static pr::Vector3 RandomVector3(pr::Vector3 vec, float minX, float maxX, float minY,
                                     float maxY, float minZ, float maxZ);
};
