// The save store's files: where they go, names that are refused, missing saves, file system
// failures, and a save that survives being killed at any moment.

#include "util/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/world/world.h"
#include "test_dirs.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = pr::testing::TestDataDirectory("save_store_test");
        fs::remove_all(dir);
        WorldSettings s;
        s.consoleLog = false;
        s.dataDirectory = dir / "unused";
        world = std::make_unique<World>(s);
        world->MakeCurrent();
        logs = std::make_unique<LogCapture>(world->log());
        store = std::make_unique<SaveStore>(dir);
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    bool Warned() const { return logs->Contains(SaveStore::kMissingWarning, LogLevel::Warning); }

    fs::path dir;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveStoreTest, AFileANameInTheScriptablesFolderWithNoExtension) {
    EXPECT_EQ(store->FileOf("slot 1").string(), dir.string() + "/Scriptables/slot 1");
    ASSERT_TRUE(store->Write("slot 1", "{\"a\":1}"));
    ASSERT_TRUE(store->Write("slot 1", "{\"a\":2}"));
    EXPECT_TRUE(fs::is_regular_file(dir / "Scriptables" / "slot 1"));
    std::string text;
    ASSERT_TRUE(store->Read("slot 1", text));
    EXPECT_EQ(text, "{\"a\":2}");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "Scriptables")) ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(store->Remove("slot 1"));
    EXPECT_FALSE(fs::exists(dir / "Scriptables" / "slot 1"));
    EXPECT_FALSE(Warned());
}

TEST_F(SaveStoreTest, AMissingSaveWarnsAndOnlyAReadMakesTheFolder) {
    EXPECT_FALSE(store->Remove("never"));
    EXPECT_TRUE(Warned());
    EXPECT_FALSE(fs::exists(dir / "Scriptables"));
    logs->Clear();
    std::string text = "kept";
    EXPECT_FALSE(store->Read("never", text));
    EXPECT_TRUE(Warned());
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(fs::is_directory(dir / "Scriptables"));
    EXPECT_TRUE(fs::is_empty(dir / "Scriptables"));
}

TEST_F(SaveStoreTest, NamesThatCouldLeaveTheFolderAreRefusedAndTouchNothing) {
    struct Case {
        const char* label;
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {"empty", "", "vide"},
        {"absolute", "/tmp/x", "séparateur"},
        {"separator", "a/b", "séparateur"},
        {"backslash", "a\\b", "séparateur"},
        {"parent", "..", "\"..\""},
        {"parent inside", "a..b", "\"..\""},
        {"the folder itself", ".", "dossier"},
        {"NUL", std::string("a\0b", 3), "NUL"},
        {"too long", std::string(256, 'n'), "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        logs->Clear();
        std::string text = "kept";
        EXPECT_FALSE(store->Write(c.name, "{}"));
        EXPECT_FALSE(store->Read(c.name, text));
        EXPECT_FALSE(store->Remove(c.name));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(logs->Count(LogLevel::Error), 3u);
        EXPECT_NE(logs->entries().back().text.find(c.why), std::string::npos)
            << logs->entries().back().text;
        EXPECT_FALSE(Warned());
        EXPECT_FALSE(fs::exists(dir));
    }
    EXPECT_TRUE(store->Write(std::string(255, 'n'), "{}"));
    EXPECT_TRUE(store->Write(".hidden...", "{}") == false);
    EXPECT_TRUE(store->Write(".hidden", "{}"));
}

TEST_F(SaveStoreTest, FileSystemFailuresAreThrownAndLeaveNothingHalfWritten) {
    fs::create_directories(dir);
    std::ofstream(dir / "Scriptables") << "a file where the folder goes";
    EXPECT_THROW(store->Write("s", "{}"), SaveError);
    std::string text;
    EXPECT_THROW(store->Read("s", text), SaveError);
    fs::remove(dir / "Scriptables");

    fs::create_directories(dir / "Scriptables" / "s" / "inside");
    EXPECT_THROW(store->Write("s", "{}"), SaveError);
    EXPECT_THROW(store->Read("s", text), SaveError);
    EXPECT_THROW(store->Remove("s"), SaveError);
    EXPECT_TRUE(fs::is_directory(dir / "Scriptables" / "s" / "inside"));

    std::ofstream(dir / "Scriptables" / "bad", std::ios::binary) << "not a save";
    try {
        store->Read("bad", text);
        ADD_FAILURE() << "a malformed file read";
    } catch (const SaveError& e) {
        EXPECT_NE(std::string(e.what()).find("/Scriptables/bad: record type 0x6E at offset 0"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SaveStoreTest, AFolderWithoutWritePermissionIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    fs::create_directories(dir / "Scriptables");
    ASSERT_TRUE(store->Write("s", "{\"old\":1}"));
    fs::permissions(dir / "Scriptables", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(store->Write("s", "{\"new\":1}"), SaveError);
    fs::permissions(dir / "Scriptables", fs::perms::owner_all);
    std::string text;
    ASSERT_TRUE(store->Read("s", text));
    EXPECT_EQ(text, "{\"old\":1}");
}

// A child saves two texts of very different sizes in turn, without end; it is killed at random
// moments. Every time, the file must read as one of the two whole texts.
TEST_F(SaveStoreTest, AKilledSaveLeavesTheOldContentOrTheNew) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no child processes in a WebAssembly build";
#endif
    const std::string small = "{\"n\":1}";
    const std::string large = "{\"n\":\"" + std::string(20000, 'z') + "\"}";
    ASSERT_TRUE(store->Write("slot", small));
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int sawSmall = 0, sawLarge = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                for (long i = 0;; ++i) store->Write("slot", i % 2 ? small : large);
            } catch (...) {
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        std::string text;
        ASSERT_NO_THROW(text = SaveStore::ReadFile(store->FileOf("slot"))) << "round " << round;
        ASSERT_TRUE(text == small || text == large) << "round " << round;
        (text == small ? sawSmall : sawLarge)++;
    }
    // Both contents must have been caught, or the test proved nothing about the writes.
    EXPECT_GT(sawSmall, 0);
    EXPECT_GT(sawLarge, 0);
}

}  // namespace
}  // namespace pr
