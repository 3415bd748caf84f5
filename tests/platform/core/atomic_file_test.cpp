// Replacing a file atomically: the new content in place, no temporary left behind, a failure
// that leaves the old file as it was, and the leftovers of a killed writer cleared later.

#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_dirs.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t EntriesIn(const fs::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

class AtomicFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = pr::testing::TestDataDirectory("atomic_file_test");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(AtomicFile, ReplacesTheWholeContentAndLeavesNothingElse) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir / "f", std::string(5000, 'x'), error)) << error;
    ASSERT_TRUE(WriteFileAtomically(dir / "f", "short", error)) << error;
    EXPECT_EQ(Slurp(dir / "f"), "short");
    ASSERT_TRUE(WriteFileAtomically(dir / "f", "", error)) << error;
    EXPECT_EQ(Slurp(dir / "f"), "");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(AtomicFile, AFailureLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* name;
        fs::path target;
    };
    fs::create_directories(dir / "a folder" / "inside");
    std::ofstream(dir / "plain") << "old";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const Case cases[] = {
        {"the folder is missing", dir / "missing" / "f"},
        {"the folder is a file", dir / "plain" / "f"},
        {"the target is a folder", dir / "a folder"},
#if !defined(__EMSCRIPTEN__)  // its file system has no named pipes
        {"the target is a named pipe", dir / "pipe"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.target, "new", error));
        EXPECT_NE(error.find(c.target.parent_path().string()), std::string::npos) << error;
    }
    // Said in the words of the rest of the game, not the system's ("Is a directory").
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "a folder", "new", error));
    EXPECT_EQ(error, (dir / "a folder").string() + ": is a folder, not a file");
    EXPECT_EQ(Slurp(dir / "plain"), "old");
    EXPECT_TRUE(fs::is_directory(dir / "a folder" / "inside"));
#if !defined(__EMSCRIPTEN__)
    // A pipe stays a pipe: whatever reads it is not handed a file instead.
    EXPECT_FALSE(WriteFileAtomically(dir / "pipe", "new", error));
    EXPECT_EQ(error, (dir / "pipe").string() + ": not a regular file");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));
#endif
    EXPECT_EQ(EntriesIn(dir), 3u);
}

// Only this writer's own leftovers go, and only once their writer is gone.
TEST_F(AtomicFile, LeftoversOfWritersThatAreGoneAreRemoved) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no processes to start in the WebAssembly build";
#endif
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child), alive = std::to_string(::getpid());
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {".tmp-" + gone + "-18f2a3c", true},
        {".tmp-" + alive + "-18f2a3c", false},  // a write under way
        {".tmp-" + gone + "-", false},
        {".tmp-" + gone + "-xyz", false},
        {".tmp--18f2a3c", false},
        {"tmp-" + gone + "-18f2a3c", false},
        {"save", false},
    };
    for (const auto& f : files) std::ofstream(dir / f.name) << "part of a write";
    fs::create_directories(dir / (".tmp-" + gone + "-1"));  // a folder is no leftover
    EXPECT_EQ(RemoveLeftoverTemporaries(dir), 1u);
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir / f.name), !f.removed) << f.name;
    EXPECT_EQ(RemoveLeftoverTemporaries(dir / "missing"), 0u);
}

// A new file is made as any file is (what the umask allows), so that a screenshot or a save can
// be opened by others; a file replaced keeps the mode its owner gave it.
TEST_F(AtomicFile, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
    const mode_t before = ::umask(022);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir / "new", "a", error)) << error;
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms(0644));
    fs::permissions(dir / "new", fs::perms(0640));
    ASSERT_TRUE(WriteFileAtomically(dir / "new", "b", error)) << error;
    EXPECT_EQ(fs::status(dir / "new").permissions(), fs::perms(0640));
    EXPECT_EQ(Slurp(dir / "new"), "b");
    ::umask(before);
}

}  // namespace
}  // namespace pr
