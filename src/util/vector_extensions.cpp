#include "util/vector_extensions.h"

#include "platform/core/random.h"

pr::Vector3 VectorExtensions::RandomVector3(pr::Vector3 vec, float X, float Y, float Z) {
    return RandomVector3(vec, -X, X, -Y, Y, -Z, Z);
}

pr::Vector3 VectorExtensions::RandomVector3(pr::Vector3, float minX, float maxX, float minY,
                                            float maxY, float minZ, float maxZ) {
    // A braced list is evaluated left to right: x is drawn first.
    return {pr::Random::Range(minX, maxX), pr::Random::Range(minY, maxY),
            pr::Random::Range(minZ, maxZ)};
}
