// Outputs by kind: a file is made or emptied, a named pipe or a device is refused at once, and
// a write to a pipe without room gives up when the stop check says so.

#include "platform/core/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_dirs.h"

using namespace pr;
namespace fs = std::filesystem;

#if !defined(__EMSCRIPTEN__)  // no named pipes or devices under node

TEST(OutputFile, AFileIsTakenAndAnythingElseRefusedByKind) {
    const fs::path dir = pr::testing::TestDataDirectory("output_file");
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::ofstream(dir / "old") << "old text";
    const std::string kind = ": not a regular file (a named pipe, a device or a socket)";
    struct Case {
        const char* label;
        fs::path file;
        std::string refusal;  // empty: taken
    } cases[] = {
        {"a new file", dir / "new", ""},
        {"an old file", dir / "old", ""},
        {"a folder", dir / "folder", (dir / "folder").string() + ": is a folder, not a file"},
        {"a named pipe", dir / "pipe", (dir / "pipe").string() + kind},
        {"a device", "/dev/null", "/dev/null" + kind},
        {"no folder", dir / "none" / "x",
         (dir / "none" / "x").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const int fd = OpenOutput(c.file, error);
        EXPECT_EQ(error, c.refusal);
        EXPECT_EQ(fd >= 0, c.refusal.empty());
        if (fd < 0) continue;
        EXPECT_TRUE(WriteOutput(fd, "new", nullptr));
        ::close(fd);
        std::ifstream in(c.file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");  // emptied first
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));
}

TEST(OutputFile, AWriteWithNoRoomGivesUpWhenAskedToStop) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
    const std::string lots(1 << 20, 'x');  // far more than a pipe holds; nobody reads
    int asked = 0;
    static int* counter = nullptr;
    counter = &asked;
    const bool written = WriteOutput(ends[1], lots, [] {
        ++*counter;
        return *counter >= 3;
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(errno, EINTR);
    EXPECT_EQ(asked, 3);
    ::close(ends[0]);
    ::close(ends[1]);
}

#endif
