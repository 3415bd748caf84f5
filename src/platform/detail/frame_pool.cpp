#include "platform/detail/frame_pool.h"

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
static_assert(kHeaderBytes >= sizeof(void*) + sizeof(uint32_t));

size_t BlockBytes(uint32_t sizeClass) {
    return (sizeClass + 1) * FramePool::kGranule;
}

}  // namespace

FramePool* FramePool::Create() {
    return new FramePool();
}

FramePool::~FramePool() {
    for (void* chunk : chunks_) {
        Unpoison(chunk, kChunkBytes);
        ::operator delete (chunk, std::align_val_t{kChunkBytes});
    }
}

void FramePool::Release() {
    owned_ = false;
    if (live_ == 0) delete this;
}

void* FramePool::Allocate(size_t bytes) {
    const auto sizeClass = static_cast<uint32_t>((bytes == 0 ? 0 : bytes - 1) / kGranule);
    SizeClass& c = classes_[sizeClass];
    void* block;
    if (c.free) {
        block = c.free;
        Unpoison(block, BlockBytes(sizeClass));
        c.free = c.free->next;
    } else {
        if (c.bump == c.end) Grow(c, sizeClass);
        block = c.bump;
        c.bump += BlockBytes(sizeClass);
        Unpoison(block, BlockBytes(sizeClass));
    }
    ++live_;
    return block;
}

void FramePool::Grow(SizeClass& c, uint32_t sizeClass) {
    chunks_.reserve(chunks_.size() + 1);
    char* chunk = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{kChunkBytes}));
    chunks_.push_back(chunk);
    auto* header = reinterpret_cast<ChunkHeader*>(chunk);
    header->pool = this;
    header->sizeClass = sizeClass;
    const size_t block = BlockBytes(sizeClass);
    c.bump = chunk + kHeaderBytes;
    c.end = c.bump + (kChunkBytes - kHeaderBytes) / block * block;
    Poison(c.bump, kChunkBytes - kHeaderBytes);
}

void FramePool::Free(void* block) noexcept {
    const auto address = reinterpret_cast<uintptr_t>(block);
    const auto* header = reinterpret_cast<const ChunkHeader*>(address & ~(kChunkBytes - 1));
    header->pool->Put(block, header->sizeClass);
}

void FramePool::Put(void* block, uint32_t sizeClass) noexcept {
    SizeClass& c = classes_[sizeClass];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = c.free;
    c.free = f;
    Poison(block, BlockBytes(sizeClass));
    if (--live_ == 0 && !owned_) delete this;
}

}  // namespace pr::detail
