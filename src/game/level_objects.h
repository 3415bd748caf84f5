#pragma once
// The objects the levels restore, and which one a level number brings: level 1 the first, level
// 2 the second and so on round, so that every level brings another pipe. Each object's art lies
// in assets/scenes/art/objects/NAME/ (its pipe in every state, its bike and how the level fits
// it); the game scene names the first object's files, and the scene loader is given
// LevelSeries::RedirectInclude so that a level reads its own object's files in their place. The
// paint colour moves one place further each time the objects come round, so an object comes back in
// another colour.

#include <array>
#include <string>

namespace pr::game {

struct LevelObjects {
    static constexpr std::array<const char*, 5> kNames = {"classic", "racer", "tourer", "scrambler",
                                                          "chopper"};
    static constexpr const char* kFolder = "art/objects/";

    // 0 for level 1 (and anything below it), then round the objects.
    static int ObjectOf(int level);
    static const char* NameOf(int level) { return kNames[size_t(ObjectOf(level))]; }
    // The palette entry of a level's paint, out of `paletteSize` (0 without a palette).
    static int ColourOf(int level, int paletteSize);

    // The file a level reads for an include of the game scene: the level's object's own file in
    // place of the first object's, else the include as written.
    static std::string IncludeFor(int level, const std::string& include);
};

}  // namespace pr::game
