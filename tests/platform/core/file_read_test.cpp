// Reading a whole named file: what is not a regular file, or holds more than the cap, is
// refused with a reason at once, without waiting on a pipe or reading a device for ever.

#include "platform/core/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_dirs.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

TEST(FileRead, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    const fs::path dir = pr::testing::TestDataDirectory("file_read_test");
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::ofstream(dir / "ten") << "0123456789";
    const struct {
        fs::path file;
        size_t cap;
        FileFault fault;
        const char* why;
    } cases[] = {
        {dir / "ten", 10, FileFault::None, ""},
        {dir / "ten", 9, FileFault::TooLarge, "is larger than 9 bytes"},
        {dir / "none", 10, FileFault::Missing, "no such file"},
        {dir / "folder", 10, FileFault::Folder, "is a folder, not a file"},
        {dir / "pipe", 10, FileFault::NotRegular, "not a regular file"},  // no writer ever comes
        {"/dev/zero", 10, FileFault::NotRegular, "not a regular file"},
        {"/dev/null", 10, FileFault::NotRegular, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
#if defined(__EMSCRIPTEN__)
        // Its file system makes a pipe a plain file, and its devices read as files.
        if (c.fault == FileFault::NotRegular) continue;
#endif
        const Result<std::string, FileReadFault> read = ReadWholeFile(c.file, c.cap);
        if (c.fault == FileFault::None) {
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, "0123456789");
            continue;
        }
        ASSERT_FALSE(read);
        EXPECT_EQ(read.fault().kind, c.fault);
        EXPECT_EQ(read.fault().why, c.why);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pr
