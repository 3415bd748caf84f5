/*
 * Maps a level number to an object, a paint entry and an include path by wrapping a zero-based
 * count.
 */
#include "game/level_objects.h"

namespace pr::game {

namespace {
constexpr int kCount = int(LevelObjects::kNames.size());

int Round(int level) {
    return level < 1 ? 0 : level - 1;
}
}  // namespace

int LevelObjects::ObjectOf(int level) {
    return Round(level) % kCount;
}

int LevelObjects::ColourOf(int level, int paletteSize) {
    if (paletteSize <= 0) return 0;
    const int n = Round(level);
    // With five palette entries, level 1 gives 0 + 0 and level 6 gives 0 + 1, so the returning
    // object takes entry 1.
    return (n % paletteSize + n / kCount % paletteSize) % paletteSize;
}

std::string LevelObjects::IncludeFor(int level, const std::string& include) {
    const std::string first = std::string(kFolder) + kNames[0] + '/';
    if (include.compare(0, first.size(), first) != 0) return include;
    return std::string(kFolder) + NameOf(level) + '/' + include.substr(first.size());
}

}  // namespace pr::game
