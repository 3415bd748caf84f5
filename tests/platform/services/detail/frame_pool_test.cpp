// The routine frame pool: what a burst took goes back to the heap, a steady load keeps its room.

#include "platform/services/detail/frame_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

using pr::detail::FramePool;

namespace {

// A pool of the owner's, given up at the end of the test.
struct Pool {
    FramePool* p = FramePool::Create();
    ~Pool() { p->Release(); }
    void Frames(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) p->EndFrame();
    }
};

// Long enough for any span of the pool's to pass twice and a trim to follow.
constexpr uint32_t kSettle = 3 * FramePool::kTrimFrames;

}  // namespace

// A burst's chunks go back once the frames after it have needed few, except the chunks that
// still hold a block in use; what stays serves the next burst as it did the first.
TEST(FramePool, ABurstsChunksGoBackButNotTheOnesInUse) {
    constexpr size_t kBlocks = 200'000;
    constexpr size_t kBytes = 64;
    Pool pool;
    std::vector<void*> blocks(kBlocks);
    for (void*& b : blocks) b = pool.p->Allocate(kBytes);
    const size_t burstChunks = pool.p->chunkCount();
    ASSERT_GE(burstChunks, kBlocks * kBytes / FramePool::kChunkBytes);

    // One block stays in use, in a chunk of its own among chunks that empty.
    void* kept = blocks[kBlocks / 2];
    std::memset(kept, 0x5a, kBytes);
    for (void* b : blocks)
        if (b != kept) FramePool::Free(b);
    pool.Frames(kSettle);
    EXPECT_LE(pool.p->chunkCount(), 3u) << "of " << burstChunks;
    EXPECT_EQ(pool.p->liveBlocks(), 1u);
    const auto* bytes = static_cast<const unsigned char*>(kept);
    for (size_t i = 0; i < kBytes; ++i) ASSERT_EQ(bytes[i], 0x5a) << i;

    // The free blocks left behind are all usable, and the next burst grows the pool again.
    for (void*& b : blocks) {
        if (b == kept) continue;
        b = pool.p->Allocate(kBytes);
        std::memset(b, 0, kBytes);
    }
    EXPECT_GE(pool.p->chunkCount(), burstChunks - 1);
    for (void* b : blocks) FramePool::Free(b);
    EXPECT_EQ(pool.p->liveBlocks(), 0u);
}

// A load that keeps coming back to the same level, however it rises and falls between frames,
// never takes or gives back a chunk once it has run for a while, after a burst or without one.
TEST(FramePool, ASteadyLoadNeitherTakesNorGivesBackChunks) {
    struct Case {
        const char* name;
        size_t bytes;
        size_t burstFirst;  // blocks taken and given back before the load starts
        // Blocks in use at the end of frame `f`; the oldest go first when the number falls.
        size_t (*inUse)(uint32_t f);
        // Blocks taken and given back again within each frame, as by routines of one frame.
        size_t withinFrame;
    };
    const Case cases[] = {
        {"constant", 64, 0, [](uint32_t) -> size_t { return 2500; }, 0},
        {"renewed within each frame", 112, 0, [](uint32_t) -> size_t { return 0; }, 3000},
        {"rising and falling every 50 frames", 64, 0,
         [](uint32_t f) -> size_t { return (f % 50) * 60; }, 0},
        {"every other frame", 48, 0, [](uint32_t f) -> size_t { return f % 2 ? 2500 : 100; }, 0},
        {"after a burst", 64, 300'000, [](uint32_t) -> size_t { return 2500; }, 500},
        {"a few after a burst", 112, 100'000, [](uint32_t) -> size_t { return 3; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        std::vector<void*> burst(c.burstFirst);
        for (void*& b : burst) b = pool.p->Allocate(c.bytes);
        for (void* b : burst) FramePool::Free(b);

        std::deque<void*> live;
        std::vector<void*> frameOnly(c.withinFrame);
        auto frame = [&](uint32_t f) {
            const size_t want = c.inUse(f);
            while (live.size() > want) {
                FramePool::Free(live.front());
                live.pop_front();
            }
            while (live.size() < want) live.push_back(pool.p->Allocate(c.bytes));
            for (void*& b : frameOnly) b = pool.p->Allocate(c.bytes);
            for (void* b : frameOnly) FramePool::Free(b);
            pool.p->EndFrame();
        };
        uint32_t f = 0;
        for (; f < kSettle + FramePool::kTrimFrames; ++f) frame(f);
        const size_t taken = pool.p->chunksAllocated();
        const size_t held = pool.p->chunkCount();
        if (c.burstFirst > 0) {
            EXPECT_LT(held, c.burstFirst * c.bytes / FramePool::kChunkBytes / 4);
        }
        for (const uint32_t end = f + 5 * FramePool::kTrimFrames; f < end; ++f) frame(f);
        EXPECT_EQ(pool.p->chunksAllocated(), taken);
        EXPECT_EQ(pool.p->chunkCount(), held);
        for (void* b : live) FramePool::Free(b);
    }
}

// The owner trims by the pool's spans: EndFrame tells of the last frame of each and of no other.
TEST(FramePool, EndFrameTellsWhenASpanEnds) {
    Pool pool;
    for (uint32_t f = 1; f <= 3 * FramePool::kTrimFrames; ++f)
        ASSERT_EQ(pool.p->EndFrame(), f % FramePool::kTrimFrames == 0) << f;
}
