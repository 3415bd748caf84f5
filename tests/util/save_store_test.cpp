// The save store's files: where they go, names that are refused, missing saves, file system
// failures, and a save that survives being killed at any moment.

#include "util/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/core/data_lock.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "test_dirs.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

// Drives a SaveStore over a real folder that is deleted before each test, so a test starts with no
// saves and no folder. Writes, reads, removals and updates go through the store, and the files are
// then checked through std::filesystem, raw streams or SaveStore::ReadFile. Three outcomes are
// kept apart: a missing save or a refused name returns false and logs, while a file system failure
// or a malformed file throws SaveError. The fixture's World supplies the log that LogCapture
// records, so the world is made current before the store is used. The last tests fork processes to
// kill a writer midway and to make two updaters compete.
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
        // The capture was built on the world's log, so it has to go before the world does.
        logs.reset();
        world.reset();
    }
    // True when the missing-save warning has been logged since the last Clear; tests that expect a
    // second warning must clear the first one.
    bool Warned() const { return logs->Contains(SaveStore::kMissingWarning, LogLevel::Warning); }

    fs::path dir;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<SaveStore> store;
};

TEST_F(SaveStoreTest, AFileANameInTheScriptablesFolderWithNoExtension) {
    // The name is used as it stands, space included, and nothing is appended to it.
    EXPECT_EQ(store->FileOf("slot 1").string(), dir.string() + "/Scriptables/slot 1");
    ASSERT_TRUE(store->Write("slot 1", "{\"a\":1}"));
    // The second write covers replacing an existing save, which the read below must show as 2 and
    // not 1.
    ASSERT_TRUE(store->Write("slot 1", "{\"a\":2}"));
    EXPECT_TRUE(fs::is_regular_file(dir / "Scriptables" / "slot 1"));
    std::string text;
    ASSERT_TRUE(store->Read("slot 1", text));
    EXPECT_EQ(text, "{\"a\":2}");
    size_t entries = 0;
    // Exactly one entry after two writes shows that no working file stays behind beside the save.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "Scriptables")) ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_TRUE(store->Remove("slot 1"));
    EXPECT_FALSE(fs::exists(dir / "Scriptables" / "slot 1"));
    EXPECT_FALSE(Warned());
}

TEST_F(SaveStoreTest, AMissingSaveWarnsAndOnlyAReadMakesTheFolder) {
    // Remove has to come before Read here: Read creates the folder, and the check that it is
    // absent would then fail.
    EXPECT_FALSE(store->Remove("never"));
    EXPECT_TRUE(Warned());
    EXPECT_FALSE(fs::exists(dir / "Scriptables"));
    logs->Clear();
    // A sentinel: a read that finds nothing must leave the caller's string untouched.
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
        // A fragment of the logged message, which is in French; it ties each name to its own
        // reason for refusal.
        const char* why;
    };
    // The NUL case passes its length of 3 explicitly. Built from the bare literal, the string
    // would end at the NUL and become "a", which holds nothing to refuse.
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
        // One error for each of the three calls; the Clear at the top of the loop keeps the count
        // per case.
        EXPECT_EQ(logs->Count(LogLevel::Error), 3u);
        EXPECT_NE(logs->entries().back().text.find(c.why), std::string::npos)
            << logs->entries().back().text;
        EXPECT_FALSE(Warned());
        // Not even the root folder may appear, so the name has to be refused before Read or Write
        // creates anything. The valid writes come after the loop because they do create it.
        EXPECT_FALSE(fs::exists(dir));
    }
    // 255 characters is the longest name accepted, against the 256 refused above. A leading dot is
    // allowed, but ".hidden..." contains ".." and is refused.
    EXPECT_TRUE(store->Write(std::string(255, 'n'), "{}"));
    EXPECT_TRUE(store->Write(".hidden...", "{}") == false);
    EXPECT_TRUE(store->Write(".hidden", "{}"));
}

TEST_F(SaveStoreTest, FileSystemFailuresAreThrownAndLeaveNothingHalfWritten) {
    fs::create_directories(dir);
    // A regular file takes the folder's name, so the folder can be neither created nor used. The
    // temporary stream closes at the end of the statement, before the store runs.
    std::ofstream(dir / "Scriptables") << "a file where the folder goes";
    EXPECT_THROW(store->Write("s", "{}"), SaveError);
    std::string text;
    EXPECT_THROW(store->Read("s", text), SaveError);
    fs::remove(dir / "Scriptables");

    // A directory now stands where the save's file would be. The nested "inside" keeps it from
    // being empty, since a plain remove would delete an empty directory.
    fs::create_directories(dir / "Scriptables" / "s" / "inside");
    EXPECT_THROW(store->Write("s", "{}"), SaveError);
    EXPECT_THROW(store->Read("s", text), SaveError);
    EXPECT_THROW(store->Remove("s"), SaveError);
    EXPECT_TRUE(fs::is_directory(dir / "Scriptables" / "s" / "inside"));

    // The first byte, 'n', is 0x6E, and it is taken for a record type. That is where the type and
    // offset 0 in the expected message come from.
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
    // Root ignores the mode bits, so the write would succeed and the expected throw would not
    // come.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    fs::create_directories(dir / "Scriptables");
    ASSERT_TRUE(store->Write("s", "{\"old\":1}"));
    // Without the write bit no entry can be created, renamed or deleted in the folder, though the
    // files already there can still be opened.
    fs::permissions(dir / "Scriptables", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(store->Write("s", "{\"new\":1}"), SaveError);
    // Write permission is given back before the checks, so that remove_all in the next run's SetUp
    // can empty the folder.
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
    // 20008 bytes against 7 for the small text, so a partial or mixed write could match neither.
    const std::string large = "{\"n\":\"" + std::string(20000, 'z') + "\"}";
    // The file must exist before the first round, because a child killed after a delay of 0 may
    // not have written anything.
    ASSERT_TRUE(store->Write("slot", small));
    // The fixed seed repeats the same delays from run to run; where in a write the kill lands
    // still depends on scheduling.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int sawSmall = 0, sawLarge = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                // Even rounds write the large text and odd ones the small. Only an exception ends
                // the loop, and _exit then leaves without running the parent's test teardown in
                // the child.
                for (long i = 0;; ++i) store->Write("slot", i % 2 ? small : large);
            } catch (...) {
            }
            ::_exit(1);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child ensures that no writer is left when the file is read. A child that
        // ended through _exit was not signalled and fails the next check.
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

// Update reads, changes and writes a save in one step: what it is handed is the save as it is
// now, and what it returns is written whole or not at all.
TEST_F(SaveStoreTest, AnUpdateChangesTheSaveAsItIsNow) {
    // Builds a change that adds one entry to the current text, with a missing save counting as
    // empty. The three calls below give "a", then "ab", then "abc".
    const auto append = [](const char* entry) {
        return [entry](const std::optional<std::string>& now) -> std::optional<std::string> {
            return now.value_or("") + entry;
        };
    };
    ASSERT_TRUE(store->Update("garage", append("a")));  // none yet: handed nullopt
    // A second store on the same folder: the "c" update must see its "b", so the first store
    // cannot rely on what it last wrote.
    const SaveStore other(dir);
    ASSERT_TRUE(other.Update("garage", append("b")));
    ASSERT_TRUE(store->Update("garage", append("c")));
    std::string text;
    ASSERT_TRUE(store->Read("garage", text));
    EXPECT_EQ(text, "abc");

    bool asked = false;
    EXPECT_TRUE(store->Update("garage", [&](const std::optional<std::string>& now) {
        // Set only if the change was handed the full current text; returning nullopt still makes
        // Update report true.
        asked = now == std::optional<std::string>("abc");
        return std::nullopt;  // nothing to add: the save stays
    }));
    EXPECT_TRUE(asked);
    ASSERT_TRUE(store->Read("garage", text));
    EXPECT_EQ(text, "abc");

    // A save that cannot be read is reported and left as it is; the change is never asked.
    std::ofstream(dir / "Scriptables" / "bad", std::ios::binary) << "not a save";
    asked = false;
    EXPECT_THROW(store->Update("bad",
                               [&](const std::optional<std::string>&) {
                                   asked = true;
                                   return std::optional<std::string>("{}");
                               }),
                 SaveError);
    EXPECT_FALSE(asked);
    // Read through a plain stream, since the store's own Read throws on this file.
    std::ifstream kept(dir / "Scriptables" / "bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save");
    EXPECT_FALSE(store->Update("../x", append("a")));  // refused names as everywhere
}

// Two processes adding entries to one save at once: every entry is kept.
TEST_F(SaveStoreTest, TwoProcessesUpdatingOneSaveKeepEveryEntry) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no child processes in a WebAssembly build";
#endif
    constexpr int kEach = 30;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            const char mark = c ? 'y' : 'x';
            try {
                // An update that read the save before the other process's write and wrote after it
                // would erase that entry, leaving fewer than 30 of one mark.
                for (int i = 0; i < kEach; ++i)
                    store->Update("garage", [mark](const std::optional<std::string>& now) {
                        return std::optional<std::string>(now.value_or("") + mark);
                    });
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Zero means a normal exit with code 0; an exception in the child gives code 1 and fails
        // here.
        EXPECT_EQ(status, 0);
    }
    std::string text;
    ASSERT_TRUE(store->Read("garage", text));
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), kEach);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'y'), kEach);
}

// The lock file unusable: the write still happens, with a warning that says why.
TEST_F(SaveStoreTest, AWriteGoesAheadWhenTheLockCannotBeHad) {
    // A directory under the lock file's name makes opening the lock fail while the saves folder
    // stays usable.
    fs::create_directories(dir / DataFolderLock::kFileName);
    ASSERT_TRUE(store->Write("s", "{}"));
    EXPECT_EQ(SaveStore::ReadFile(store->FileOf("s")), "{}");
    EXPECT_TRUE(
        logs->Contains("Writing the save unlocked: cannot open the lock file", LogLevel::Warning));
}

}  // namespace
}  // namespace pr
