// Which object and colour a level number brings, and the art file a level reads for an include
// of the game scene.

#include "game/level_objects.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "fixtures/game_stack.h"

namespace pr::game {
namespace {

// Level numbers go through tables of expected objects and colours, include paths are checked
// before and after redirection, and the folders on disk are compared with the first object's. The
// table fits five objects taken in turn by (level - 1) % 5, with the colour moved one further on
// each new round: level 7 is index 6, so object 1 and colour (6 + 6 / 5) % 5 = 2. Numbers below
// one read as level 1.
TEST(LevelObjectsTest, TheNumberPicksObjectAndColourTheSameWayEachTime) {
    struct Case {
        int level;
        const char* object;
        int colour;  // of five
    };
    const Case cases[] = {
        {1, "classic", 0},
        {2, "racer", 1},
        {5, "chopper", 4},
        {6, "classic", 1},
        {7, "racer", 2},
        {10, "chopper", 0},
        {11, "classic", 2},
        {26, "classic", 0},
        {0, "classic", 0},
        {-4, "classic", 0},
        {INT_MAX, LevelObjects::NameOf(INT_MAX), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(LevelObjects::NameOf(c.level), c.object);
        const int colour = LevelObjects::ColourOf(c.level, 5);
        // A colour of -1 marks a row with no exact expectation; INT_MAX then only has to stay
        // within the palette.
        if (c.colour >= 0) {
            EXPECT_EQ(colour, c.colour);
        }
        EXPECT_GE(colour, 0);
        EXPECT_LT(colour, 5);
    }
    // With five colours level 3 would take colour 2; with none or one the index has to fall back
    // to 0.
    EXPECT_EQ(LevelObjects::ColourOf(3, 0), 0) << "no palette";
    EXPECT_EQ(LevelObjects::ColourOf(3, 1), 0);
    // Over the first 25 levels every object comes in every colour once.
    std::set<std::pair<int, int>> seen;
    for (int level = 1; level <= 25; ++level)
        seen.insert({LevelObjects::ObjectOf(level), LevelObjects::ColourOf(level, 5)});
    // The set drops repeated pairs, so 25 entries mean that none of the 5 x 5 pairs came twice.
    EXPECT_EQ(seen.size(), 25u);
}

TEST(LevelObjectsTest, OnlyTheFirstObjectsFilesAreReadInPlace) {
    struct Case {
        int level;
        const char* include;
        const char* read;
    };
    // Only a path inside the first object's own folder changes, and the folder name must match
    // whole: "classicx" begins with "classic" but stays as it is.
    const Case cases[] = {
        {1, "art/objects/classic/pipe_rusty.json", "art/objects/classic/pipe_rusty.json"},
        {2, "art/objects/classic/pipe_rusty.json", "art/objects/racer/pipe_rusty.json"},
        {8, "art/objects/classic/level_fit.json", "art/objects/tourer/level_fit.json"},
        {2, "art/workplan.json", "art/workplan.json"},
        {2, "art/pipe_rusty.json", "art/pipe_rusty.json"},  // not under the objects folder
        {2, "art/objects/classicx/a.json", "art/objects/classicx/a.json"},
        {2, "art/objects/racer/pipe_rusty.json", "art/objects/racer/pipe_rusty.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.include);
        EXPECT_EQ(LevelObjects::IncludeFor(c.level, c.include), c.read);
    }
}

// Every object has every file a level reads in place of the first object's.
TEST(LevelObjectsTest, EveryObjectHasEveryFile) {
    const std::filesystem::path art = pr::testing::AssetsRoot() / "scenes";
    const std::filesystem::path first = art / LevelObjects::kFolder / LevelObjects::kNames[0];
    for (const char* name : LevelObjects::kNames) {
        SCOPED_TRACE(name);
        // The check runs one way: a file that only another object has goes unnoticed.
        for (const auto& entry : std::filesystem::directory_iterator(first))
            EXPECT_TRUE(std::filesystem::exists(art / LevelObjects::kFolder / name /
                                                entry.path().filename()))
                << entry.path().filename();
    }
}

}  // namespace
}  // namespace pr::game
