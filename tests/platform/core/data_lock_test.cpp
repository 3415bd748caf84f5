// The data folder's lock: one holder at a time, given up by a holder that ends, and a lock file
// that cannot be used told in one line rather than waited on.

#include "platform/core/data_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_dirs.h"

using namespace pr;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

#if !defined(__EMSCRIPTEN__)  // the page runs one instance and its C library has no locks

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
    const fs::path dir = pr::testing::TestDataDirectory("data_lock");
    fs::remove_all(dir);
    {
        const DataFolderLock first(dir);  // makes the folder and its lock file
        ASSERT_TRUE(first.held()) << first.why();
        EXPECT_TRUE(fs::is_regular_file(dir / DataFolderLock::kFileName));
        const DataFolderLock second(dir, milliseconds(30));
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.why().find("is held by another instance for more than 30 ms"),
                  std::string::npos)
            << second.why();
    }
    EXPECT_TRUE(DataFolderLock(dir, milliseconds(0)).held());
}

TEST(DataFolderLock, AHolderThatEndsLetsGoAndAWaiterGetsIt) {
    const fs::path dir = pr::testing::TestDataDirectory("data_lock");
    fs::remove_all(dir);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const DataFolderLock held(dir);
        (void)!::write(ready[1], "x", 1);
        ::usleep(100000);
        ::_exit(held.held() ? 0 : 1);  // ends holding it
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const DataFolderLock waited(dir);  // waits out the child's tenth of a second
    EXPECT_TRUE(waited.held()) << waited.why();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, ALockFileThatCannotBeUsedIsNotWaitedOn) {
    const fs::path dir = pr::testing::TestDataDirectory("data_lock");
    struct Case {
        const char* label;
        void (*make)(const fs::path& lockFile);
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "cannot open"},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link", [](const fs::path& f) { fs::create_symlink("elsewhere", f); }, "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / DataFolderLock::kFileName);
        const auto start = std::chrono::steady_clock::now();
        const DataFolderLock lock(dir);
        EXPECT_FALSE(lock.held());
        EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(500));
        EXPECT_NE(lock.why().find(c.why), std::string::npos) << lock.why();
        EXPECT_NE(lock.why().find((dir / DataFolderLock::kFileName).string()), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    }
}

#endif
