// The preference store and the data directory a world uses.

#include "platform/core/storage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fixtures/test_world.h"
#include "platform/core/data_lock.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "test_dirs.h"

using namespace pr;

TEST(Storage, PreferencesPersistAndSurviveAGarbledFile) {
    const auto dir = pr::testing::TestDataDirectory("storage");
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
    const auto dir = pr::testing::TestDataDirectory("storage");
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

// Two instances on one data folder, each with the preferences it read at start: a change writes
// only its own key into the file as it is now, so neither loses what the other stored.
TEST(Storage, TwoStoresOnOneFileKeepEachOthersChanges) {
    const auto dir = pr::testing::TestDataDirectory("prefs_shared");
    std::filesystem::remove_all(dir);
    const auto file = dir / "preferences.json";
    PreferenceStore a(file), b(file);
    a.SetInt("Level", 4);             // three levels finished in the first
    b.SetInt("Mute", 1);              // then the second mutes
    EXPECT_EQ(b.GetInt("Level"), 4);  // and takes in what it found
    a.DeleteKey("Vib");
    b.SetInt("Vib", 1);
    a.DeleteKey("Vib");  // a key the other stored goes from the file too
    const PreferenceStore after(file);
    EXPECT_EQ(after.GetInt("Level"), 4);
    EXPECT_EQ(after.GetInt("Mute"), 1);
    EXPECT_FALSE(after.HasKey("Vib"));

    // Both finish a level begun at level 1: the count reaches 3, not 2.
    PreferenceStore c(file), d(file);
    c.SetInt("Level", 1);
    const auto next = [](int n) { return n + 1; };
    EXPECT_EQ(c.Update("Level", 1, next), 2);
    EXPECT_EQ(d.Update("Level", 1, next), 3);
    EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 3);
    EXPECT_EQ(PreferenceStore(file).GetInt("Mute"), 1);
}

#if !defined(__EMSCRIPTEN__)
// Two processes counting up at once, whatever the interleaving: every count is kept.
TEST(Storage, TwoProcessesCountingAtOnceBothCount) {
    const auto dir = pr::testing::TestDataDirectory("prefs_processes");
    std::filesystem::remove_all(dir);
    const auto file = dir / "preferences.json";
    PreferenceStore(file).SetInt("Level", 1);
    constexpr int kEach = 40;
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore mine(file);
            for (int i = 0; i < kEach; ++i) {
                mine.Update("Level", 1, [](int n) { return n + 1; });
                mine.SetInt("Mute", i % 2);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 1 + 2 * kEach);
}
#endif

// The lock file unusable: the change is still written (read-modify-write, unlocked), with a
// warning that says why.
TEST(Storage, AChangeIsWrittenWhenTheLockCannotBeHad) {
    World w(pr::testing::QuietWorldSettings("prefs_unlocked"));
    const auto dir = w.dataDirectory();
    LogCapture logs(w.log());
    std::filesystem::create_directories(dir / DataFolderLock::kFileName);
    Prefs::SetInt("Level", 5);
    EXPECT_EQ(PreferenceStore(dir / "preferences.json").GetInt("Level"), 5);
    EXPECT_TRUE(logs.Contains("Writing preferences unlocked: cannot open the lock file",
                              LogLevel::Warning));
}
