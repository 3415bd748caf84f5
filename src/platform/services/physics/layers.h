#pragma once
// Named layers: every scene object is on one of 32 layers, and ray casts filter by a mask of
// layer bits. A scene declares the names it uses; layer 0 is always "Default" and layer 2
// "Ignore Raycast", which the default mask leaves out.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pr {

class LayerTable {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    LayerTable() { Reset(); }
    // Back to the two built-in names, every other layer unnamed.
    void Reset();
    // False (and nothing changes) for a layer outside 0..31, an empty name, a name another
    // layer already has, or a new name for a built-in layer.
    bool SetName(int layer, std::string_view name);
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;

  private:
    std::array<std::string, kCount> names_;
};

// A set of layers, one bit a layer.
struct LayerMask {
    uint32_t value = 0;

    static constexpr uint32_t kEverything = 0xffffffffu;
    // Every layer but "Ignore Raycast": what a ray cast sees unless it is given a mask.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << LayerTable::kIgnoreRaycast);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerTable::kCount && (value >> layer & 1u) != 0;
    }
    // The layers of the running world's current scene; names it does not know add nothing.
    // The two lookups are defined in engine/facades.cpp, which reads the current world.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
};

}  // namespace pr
