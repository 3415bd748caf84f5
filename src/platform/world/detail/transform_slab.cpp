#include "platform/world/detail/transform_slab.h"

namespace pr::detail {

TransformData* TransformSlab::Allocate() {
    if (!free_.empty()) {
        TransformData* entry = free_.back();
        free_.pop_back();
        const uint32_t generation = entry->generation;
        *entry = {};
        entry->generation = generation;
        return entry;
    }
    if (usedInLastChunk_ == kChunkEntries) {
        chunks_.push_back(std::make_unique<TransformData[]>(kChunkEntries));
        usedInLastChunk_ = 0;
        // Room for every entry there is, so that Free, which runs in destructors, never
        // allocates.
        free_.reserve(chunks_.size() * kChunkEntries);
    }
    return &chunks_.back()[usedInLastChunk_++];
}

void TransformSlab::Free(TransformData* entry) {
    // The generation moves on here too, for an entry whose object was never destroyed as such
    // (its world is going).
    ++entry->generation;
    free_.push_back(entry);
}

}  // namespace pr::detail
