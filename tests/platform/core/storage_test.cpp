// The preference store and the data directory a world uses.

#include "platform/core/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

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

TEST(Storage, AFolderOrAnOutOfRangeValueIsNoPreference) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "prefs_odd_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.json");
    PreferenceStore folder(dir / "folder.json");  // read without throwing
    EXPECT_FALSE(folder.HasKey("Vib"));
    folder.SetInt("Vib", 1);  // kept for the session, the write fails with a warning
    EXPECT_EQ(folder.GetInt("Vib"), 1);

    std::ofstream(dir / "big.json") << R"({"Vib": 4294967297, "Low": -4294967297, "Ok": 7})";
    PreferenceStore big(dir / "big.json");
    EXPECT_FALSE(big.HasKey("Vib"));
    EXPECT_FALSE(big.HasKey("Low"));
    EXPECT_EQ(big.GetInt("Ok"), 7);
}

TEST(Storage, WorldUsesItsDataDirectory) {
    const WorldSettings s = pr::testing::QuietWorldSettings("storage_world");
    World w(s);
    EXPECT_EQ(Storage::persistentDataPath(), s.dataDirectory);
    Prefs::SetInt("k", 3);
    EXPECT_TRUE(std::filesystem::exists(s.dataDirectory / "preferences.json"));
}
