/*
 * Hands out blocks by size class, cut from chunks that are aligned to their own size, so that a
 * block's address alone leads to its chunk's header and pool. Allocate takes the last freed block,
 * else the next uncut one, and calls Grow when the chunk is used up; Free sends a block back
 * through Put. EndFrame now and then lets Trim return surplus empty chunks. After Release the pool
 * lives until its last block comes back, then deletes itself.
 */
#include "platform/services/detail/frame_pool.h"

#include <algorithm>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PR_FRAME_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PR_FRAME_POOL_ASAN 1
#endif

#ifdef PR_FRAME_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace pr::detail {
namespace {

// Blocks that are not handed out are poisoned in sanitizer builds, so that a frame used after
// its routine ended is still reported as it would be with the global heap.
void Poison([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#ifdef PR_FRAME_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] size_t n) {
#ifdef PR_FRAME_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// The header takes the chunk's first cache line, so that blocks of 64 bytes (a stepped tween's
// record) each fill one line.
constexpr size_t kHeaderBytes = 64;

size_t BlockBytes(uint32_t sizeClass) {
    return (sizeClass + 1) * FramePool::kGranule;
}

uint32_t BlocksPerChunk(uint32_t sizeClass) {
    return static_cast<uint32_t>((FramePool::kChunkBytes - kHeaderBytes) / BlockBytes(sizeClass));
}

// How many chunks a size class keeps when its most blocks in use lately were `recent`.
uint32_t ChunksToKeep(uint32_t sizeClass, uint32_t recent) {
    // Half as much again as the recent need, rounded up to whole chunks, plus one spare: with 10
    // blocks per chunk, a need of 20 makes room for 30 and keeps 4 chunks. The sum is 64-bit so
    // that it cannot overflow.
    const uint64_t room = uint64_t{recent} + recent / 2;
    const uint32_t perChunk = BlocksPerChunk(sizeClass);
    return static_cast<uint32_t>((room + perChunk - 1) / perChunk) + 1;
}

}  // namespace

FramePool* FramePool::Create() {
    return new FramePool();
}

FramePool::~FramePool() {
    for (void* chunk : chunks_) {
        // The global heap must get the memory back without poison left on it.
        Unpoison(chunk, kChunkBytes);
        ::operator delete (chunk, std::align_val_t{kChunkBytes});
    }
}

void FramePool::Release() {
    owned_ = false;
    // With blocks still out, the last Put does the deleting. The caller must not use the pool
    // after this.
    if (live_ == 0) delete this;
}

FramePool::ChunkHeader* FramePool::HeaderOf(const void* inChunk) {
    const auto address = reinterpret_cast<uintptr_t>(inChunk);
    // Clearing the low bits gives the chunk's start for any address inside it, because chunks are
    // aligned to kChunkBytes.
    return reinterpret_cast<ChunkHeader*>(address & ~(kChunkBytes - 1));
}

void* FramePool::Allocate(size_t bytes) {
    // Subtracting 1 keeps an exact multiple of kGranule in its own class; 0 bytes takes the
    // smallest block.
    const auto sizeClass = static_cast<uint32_t>((bytes == 0 ? 0 : bytes - 1) / kGranule);
    SizeClass& c = classes_[sizeClass];
    void* block;
    if (c.free) {
        block = c.free;
        // The link to the next free block lies inside this one, so the poison must go before it is
        // read.
        Unpoison(block, BlockBytes(sizeClass));
        c.free = c.free->next;
    } else {
        // The two are also equal after Trim has set both to null.
        if (c.bump == c.end) Grow(c, sizeClass);
        block = c.bump;
        c.bump += BlockBytes(sizeClass);
        Unpoison(block, BlockBytes(sizeClass));
    }
    if (HeaderOf(block)->live++ == 0) --c.emptyChunks;
    if (++c.live > c.peak) c.peak = c.live;
    ++live_;
    return block;
}

void FramePool::Grow(SizeClass& c, uint32_t sizeClass) {
    static_assert(kHeaderBytes >= sizeof(ChunkHeader));
    // Room for the new chunk's entry first, so that nothing can fail once it is allocated.
    if (chunks_.size() == chunks_.capacity()) chunks_.reserve(chunks_.size() * 2 + 8);
    char* chunk = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{kChunkBytes}));
    chunks_.push_back(chunk);
    ++chunksAllocated_;
    ++c.chunks;
    // Counted as empty until Allocate takes its first block from it.
    ++c.emptyChunks;
    auto* header = reinterpret_cast<ChunkHeader*>(chunk);
    header->pool = this;
    header->sizeClass = sizeClass;
    header->live = 0;
    header->leaving = false;
    const size_t block = BlockBytes(sizeClass);
    c.bump = chunk + kHeaderBytes;
    // Rounded down to whole blocks, so that bump meets end exactly: 200 bytes of room for 64-byte
    // blocks end at 192.
    c.end = c.bump + (kChunkBytes - kHeaderBytes) / block * block;
    Poison(c.bump, kChunkBytes - kHeaderBytes);
}

void FramePool::Free(void* block) noexcept {
    ChunkHeader* header = HeaderOf(block);
    header->pool->Put(block, *header);
}

void FramePool::Put(void* block, ChunkHeader& header) noexcept {
    SizeClass& c = classes_[header.sizeClass];
    auto* f = static_cast<FreeBlock*>(block);
    // The block's own first bytes hold the link, so it is written before the block is poisoned.
    f->next = c.free;
    c.free = f;
    Poison(block, BlockBytes(header.sizeClass));
    if (--header.live == 0) ++c.emptyChunks;
    --c.live;
    // Must stay last: deleting the pool also frees the chunk that holds the header.
    if (--live_ == 0 && !owned_) delete this;
}

bool FramePool::EndFrame() {
    if (++frames_ < kTrimFrames) return false;
    frames_ = 0;
    for (uint32_t k = 0; k < classes_.size(); ++k) {
        SizeClass& c = classes_[k];
        // The larger peak of two periods counts, so one quiet period does not give up chunks the
        // one before needed.
        const uint32_t keep = ChunksToKeep(k, std::max(c.peak, c.lastPeak));
        c.lastPeak = c.peak;
        // Blocks still in use count towards the next period from its start.
        c.peak = c.live;
        // Trimming waits for more than twice the need, which avoids freeing and growing in turn:
        // with keep at 4 it starts at 9 chunks and removes at most 5.
        if (c.chunks > 2 * keep && c.emptyChunks > 0)
            Trim(k, std::min(c.emptyChunks, c.chunks - keep));
    }
    return true;
}

// Works in three passes: mark the empty chunks that go, take their blocks off the free list, then
// free them. The list runs through the chunks' own memory, so it must be relinked before any chunk
// is deleted.
void FramePool::Trim(uint32_t sizeClass, uint32_t count) {
    SizeClass& c = classes_[sizeClass];
    uint32_t marked = 0;
    for (void* chunk : chunks_) {
        if (marked == count) break;
        auto* header = static_cast<ChunkHeader*>(chunk);
        if (header->sizeClass == sizeClass && header->live == 0) {
            header->leaving = true;
            ++marked;
        }
    }
    // The free blocks of the chunks that stay keep their order (last freed first).
    FreeBlock* head = nullptr;
    FreeBlock* tail = nullptr;
    for (FreeBlock* f = c.free; f;) {
        Unpoison(f, sizeof(FreeBlock));
        FreeBlock* next = f->next;
        if (!HeaderOf(f)->leaving) {
            if (tail) {
                tail->next = f;
                // Poisoned only now, since its link had to wait until the next staying block was
                // known.
                Poison(tail, sizeof(FreeBlock));
            } else {
                head = f;
            }
            tail = f;
        }
        f = next;
    }
    if (tail) {
        tail->next = nullptr;
        Poison(tail, sizeof(FreeBlock));
    }
    c.free = head;
    // One byte back, because end can be the address just past the chunk, which would lead to
    // another header.
    if (c.end && HeaderOf(c.end - 1)->leaving) c.bump = c.end = nullptr;

    size_t kept = 0;
    for (void* chunk : chunks_) {
        if (static_cast<ChunkHeader*>(chunk)->leaving) {
            Unpoison(chunk, kChunkBytes);
            ::operator delete (chunk, std::align_val_t{kChunkBytes});
        } else {
            // Closes the gaps in place; kept never runs ahead of the entry being read.
            chunks_[kept++] = chunk;
        }
    }
    chunks_.resize(kept);
    c.chunks -= marked;
    c.emptyChunks -= marked;
}

}  // namespace pr::detail
