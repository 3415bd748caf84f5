#pragma once
// Ids with a generation counter. A slot's generation moves on when its occupant is destroyed,
// so every id that still names the old occupant is orphaned and resolves to nothing.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace pr {

struct Handle {
    static constexpr uint32_t kInvalid = std::numeric_limits<uint32_t>::max();
    uint32_t index = kInvalid;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == kInvalid; }
    constexpr bool operator==(const Handle&) const = default;
};

// Slot storage of raw pointers, indexed by Handle. It does not own what it points to.
template <class T>
class SlotTable {
public:
    Handle Insert(T* item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].item = item;
        return {index, slots_[index].generation};
    }
    void Remove(Handle h) {
        if (Resolve(h) == nullptr) return;
        slots_[h.index].item = nullptr;
        ++slots_[h.index].generation;
        free_.push_back(h.index);
    }
    T* Resolve(Handle h) const {
        if (h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.item : nullptr;
    }
    size_t Capacity() const { return slots_.size(); }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace pr
