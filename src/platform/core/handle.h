#pragma once
// Ids with a generation counter and a world tag. A slot's generation moves on when its occupant
// is destroyed, so every id that still names the old occupant is orphaned and resolves to
// nothing. The tag names the world that issued the id: a table resolves only its own world's
// ids, so an id kept from a destroyed world never names an object of a later one.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace pr {

struct Handle {
    static constexpr uint32_t kInvalid = std::numeric_limits<uint32_t>::max();
    uint32_t index = kInvalid;
    uint32_t generation = 0;
    uint32_t world = 0;  // tag of the issuing world; 0 is never issued

    constexpr bool IsNull() const { return index == kInvalid; }
    constexpr bool operator==(const Handle&) const = default;
};

// Slot storage of raw pointers, indexed by Handle. It does not own what it points to.
template <class T>
class SlotTable {
  public:
    explicit SlotTable(uint32_t worldTag) : world_(worldTag) {}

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
        return {index, slots_[index].generation, world_};
    }
    void Remove(Handle h) {
        if (Resolve(h) == nullptr) return;
        slots_[h.index].item = nullptr;
        ++slots_[h.index].generation;
        free_.push_back(h.index);
    }
    T* Resolve(Handle h) const {
        if (h.index >= slots_.size() || h.world != world_) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.item : nullptr;
    }
    size_t Capacity() const { return slots_.size(); }

  private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 1;
    };
    uint32_t world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace pr
