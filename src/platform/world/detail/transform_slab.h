#pragma once
// The local poses of a world's transforms, side by side in chunks that never move: code that
// writes many poses every frame (tweens) and code that walks them (rendering) touch one compact
// line each instead of a line of every object. An entry lives as long as its Transform; its
// generation moves on when the object is destroyed, so that LocalPose sees it gone at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"

namespace pr::detail {

struct alignas(16) TransformData {
    uint32_t generation = 1;
    Vector3 localPosition{};
    Rotation localRotation{};
    Vector3 localScale{1, 1, 1};
};

class TransformSlab {
  public:
    // A pose at rest (origin, no turn, scale 1), reused last-freed first.
    TransformData* Allocate();
    void Free(TransformData* entry);

  private:
    static constexpr size_t kChunkEntries = 1024;
    std::vector<std::unique_ptr<TransformData[]>> chunks_;
    size_t usedInLastChunk_ = kChunkEntries;
    std::vector<TransformData*> free_;
};

}  // namespace pr::detail
