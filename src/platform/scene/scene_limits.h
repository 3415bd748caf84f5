#pragma once

#include <cstddef>

namespace pr {

// What a scene file may hold at most (docs/scene-format.md, "Limits"); beyond it the file is
// refused like any other fault, before anything is built from it.
struct SceneLimits {
    static constexpr size_t kFileBytes = size_t(16) << 20;  // each file, includes too
    static constexpr size_t kNesting = 256;     // arrays and objects inside one another, per file
    static constexpr int kObjectDepth = 100;    // objects under objects, through includes too
    static constexpr int kMeshDivisions = 512;  // segments, rings, sides of a built mesh
    static constexpr size_t kMeshVertices = 1000000;  // of all the meshes a scene builds
};

}  // namespace pr
