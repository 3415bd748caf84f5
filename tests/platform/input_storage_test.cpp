// Input latching, key names, the preference store and the random generators.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/storage.h"
#include "platform/world.h"

using namespace pr;

TEST(Input, LatchGivesPressAndReleaseEdgesOnce) {
    InputState in;
    in.SetButton(0, true);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.Latch();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.SetButton(0, false);
    in.Latch();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.Latch();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(7));  // out of range reads as up
}

TEST(Input, ScrollAxisAndKeys) {
    InputState in;
    in.AddScroll(1.5f);
    in.AddScroll(-0.5f);
    in.SetKey(Key::Keypad3, true);
    in.Latch();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 1.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(in.GetKeyDown(Key::Keypad3));
    in.Latch();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(in.GetKeyDown(Key::Keypad3));
    EXPECT_TRUE(in.GetKey(Key::Keypad3));
    EXPECT_EQ(KeyFromName("Keypad7"), Key::Keypad7);
    EXPECT_EQ(KeyFromName("C"), Key::C);
    EXPECT_EQ(KeyFromName("nope"), Key::None);
    EXPECT_EQ(KeyName(Key::P), "P");
}

TEST(Storage, PreferencesPersistAndSurviveAGarbledFile) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "prefs_test";
    std::filesystem::remove_all(dir);
    {
        PreferenceStore p(dir / "preferences.json");
        EXPECT_FALSE(p.HasKey("Vib"));
        EXPECT_EQ(p.GetInt("Vib", 0), 0);
        p.SetInt("Vib", 1);
    }
    {
        PreferenceStore p(dir / "preferences.json");
        EXPECT_EQ(p.GetInt("Vib"), 1);
        p.DeleteKey("Vib");
        EXPECT_FALSE(p.HasKey("Vib"));
    }
    std::ofstream(dir / "preferences.json") << "{not json";
    PreferenceStore garbled(dir / "preferences.json");
    EXPECT_FALSE(garbled.HasKey("Vib"));
}

TEST(Storage, WorldUsesItsDataDirectory) {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = std::filesystem::path(::testing::TempDir()) / "world_data";
    World w(s);
    EXPECT_EQ(Storage::persistentDataPath(), s.dataDirectory);
    Prefs::SetInt("k", 3);
    EXPECT_TRUE(std::filesystem::exists(s.dataDirectory / "preferences.json"));
}

TEST(Random, SeededGeneratorsRepeatAndStayInRange) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        differs |= va != c.Value();
        EXPECT_GE(va, 0.0f);
        EXPECT_LE(va, 1.0f);
        const int r = a.Range(3, 7);
        b.Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
}
