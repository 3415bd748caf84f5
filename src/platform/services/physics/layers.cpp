/*
 * Names are kept in an array indexed by layer, searched linearly and compared exactly, and masks
 * are built from those indices.
 */
#include "platform/services/physics/layers.h"

namespace pr {

namespace {
// LayerToName returns a reference, so its empty answer must outlive the call.
const std::string kNoName;
}  // namespace

void LayerTable::Reset() {
    for (auto& n : names_) n.clear();
    names_[kDefault] = "Default";
    names_[kIgnoreRaycast] = "Ignore Raycast";
}

bool LayerTable::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount || name.empty()) return false;
    const auto at = static_cast<size_t>(layer);
    // Comes before the built-in check, so declaring "Default" on layer 0 again succeeds.
    if (names_[at] == name) return true;
    if (layer == kDefault || layer == kIgnoreRaycast) return false;
    if (NameToLayer(name) >= 0) return false;
    names_[at] = std::string(name);
    return true;
}

int LayerTable::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return kNoName;
    return names_[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // Layers 0 and 2 give 1 | 4 = 5; an unknown name's -1 must not reach the shift.
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace pr
