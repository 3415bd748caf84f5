#pragma once
// Memory for routine frames, one pool per scheduler. Frames of one size class come from 64 KiB
// chunks of their own, handed out in allocation order (so routines started one after the other
// lie one after the other, and a frame's pass over them walks memory forward) and reused
// last-freed first. A block finds its pool through the header of its chunk, so a frame can be
// freed without knowing which world made it; a pool whose owner has gone stays until its last
// block is freed. Chunks a burst of routines needed go back to the heap once the frames after it
// have needed far fewer for a while; a load that stays the same never makes or frees a chunk.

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

    // Called once a frame by the owner. Every kTrimFrames frames, a size class that holds more
    // than twice the chunks it keeps gives its empty chunks back down to that number. It keeps
    // room for half as much again as its most blocks in use over the last two such spans, and a
    // chunk more, so that a load that comes back to the same level finds its room. True when
    // this frame ended a span, so that the owner can trim what it keeps by the same spans.
    bool EndFrame();
    static constexpr uint32_t kTrimFrames = 120;

    size_t liveBlocks() const { return live_; }
    size_t chunkCount() const { return chunks_.size(); }
    // Chunks taken from the heap over the pool's life.
    size_t chunksAllocated() const { return chunksAllocated_; }

  private:
    struct ChunkHeader {
        FramePool* pool;
        uint32_t sizeClass;
        uint32_t live;  // its blocks handed out
        bool leaving;   // being given back
    };
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* bump = nullptr;  // next unused block of the newest chunk
        char* end = nullptr;
        uint32_t chunks = 0;
        uint32_t emptyChunks = 0;  // chunks with no block handed out
        uint32_t live = 0;
        uint32_t peak = 0;      // most blocks in use since the span began
        uint32_t lastPeak = 0;  // the same over the span before
    };

    FramePool() = default;
    ~FramePool();
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    static ChunkHeader* HeaderOf(const void* inChunk);
    void Grow(SizeClass& c, uint32_t sizeClass);
    void Put(void* block, ChunkHeader& header) noexcept;
    // Gives `count` empty chunks of the class back to the heap.
    void Trim(uint32_t sizeClass, uint32_t count);

    std::array<SizeClass, kLargestBlock / kGranule> classes_{};
    std::vector<void*> chunks_;
    size_t live_ = 0;
    size_t chunksAllocated_ = 0;
    uint32_t frames_ = 0;  // since the span began
    bool owned_ = true;
};

}  // namespace pr::detail
