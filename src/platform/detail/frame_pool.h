#pragma once
// Memory for routine frames, one pool per scheduler. Frames of one size class come from 64 KiB
// chunks of their own, handed out in allocation order (so routines started one after the other
// lie one after the other, and a frame's pass over them walks memory forward) and reused
// last-freed first. A block finds its pool through the header of its chunk, so a frame can be
// freed without knowing which world made it; a pool whose owner has gone stays until its last
// block is freed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pr::detail {

class FramePool {
  public:
    static constexpr size_t kChunkBytes = size_t{64} * 1024;
    static constexpr size_t kGranule = 16;
    // Larger frames come from the global heap.
    static constexpr size_t kLargestBlock = 1024;

    // The owner's pool; give it up with Release, never delete it.
    static FramePool* Create();
    // Ends the owner's claim: the pool goes now, or with its last block.
    void Release();

    // A block of at least `bytes` (at most kLargestBlock), aligned to kGranule.
    void* Allocate(size_t bytes);
    // Gives a block of any pool back to its pool.
    static void Free(void* block) noexcept;

    size_t liveBlocks() const { return live_; }

  private:
    struct ChunkHeader {
        FramePool* pool;
        uint32_t sizeClass;
    };
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* bump = nullptr;  // next unused block of the newest chunk
        char* end = nullptr;
    };

    FramePool() = default;
    ~FramePool();
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    void Grow(SizeClass& c, uint32_t sizeClass);
    void Put(void* block, uint32_t sizeClass) noexcept;

    std::array<SizeClass, kLargestBlock / kGranule> classes_{};
    std::vector<void*> chunks_;
    size_t live_ = 0;
    bool owned_ = true;
};

}  // namespace pr::detail
