// The save tools: a text written from standard input reads back compact and in its member
// order; a file that is no save, or a text that is no JSON, gets exit status 1 and one line.

#include "app/tools/save_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "test_dirs.h"
#include "util/save_store.h"

namespace pr::app {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// What a tool wrote to a stream.
class Captured {
  public:
    // The temporary file has no name to clean up and goes away when it is closed.
    Captured() : f_(std::tmpfile()) {}
    ~Captured() { std::fclose(f_); }
    // Each object closes its own stream, so a copy would close the same one twice.
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* get() { return f_; }
    // Swapping in a new temporary file drops the text and the position together. A pointer taken
    // from get() before this is dead afterwards, so callers fetch it again for each run.
    void Clear() {
        std::fclose(f_);
        f_ = std::tmpfile();
    }
    // Reads the whole stream from its start and leaves the position at the end, so output written
    // later is added after what was read.
    std::string text() {
        std::fflush(f_);
        std::rewind(f_);
        std::string s;
        // c is an int so that a 0xFF byte stays distinct from EOF.
        for (int c; (c = std::fgetc(f_)) != EOF;) s += static_cast<char>(c);
        return s;
    }

  private:
    std::FILE* f_;
};

class SaveTools : public ::testing::Test {
  protected:
    // Runs before each test. The tests share one folder, so emptying it first keeps a file of an
    // earlier test or run from deciding a check such as the one that "x" does not exist.
    void SetUp() override {
        dir = pr::testing::TestDataDirectory("save_tools_test");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Plays standard input from a string and returns the tool's exit status; its messages collect
    // in err.
    int Write(const std::string& input, const fs::path& file) {
        std::istringstream in(input);
        return SaveWrite(file, in, err.get());
    }
    fs::path dir;
    Captured out, err;
};

TEST_F(SaveTools, WhatIsWrittenReadsBackCompactInItsOrder) {
    // The keys are not in alphabetical order, so a reader that sorted them would fail the
    // comparison below. Spaces and line breaks sit between tokens only, and the two bytes of the
    // accented letter must come back unchanged.
    ASSERT_EQ(Write("{ \"zeta\": 1,\n  \"alpha\": [true, null, \"\xC3\xA9\"],\n \"mid\": {\"b\": "
                    "2.5, \"a\": -1} }\n",
                    dir / "s"),
              0)
        << err.text();
    EXPECT_EQ(SaveRead(dir / "s", out.get(), err.get()), 0);
    EXPECT_EQ(out.text(),
              "{\"zeta\":1,\"alpha\":[true,null,\"\xC3\xA9\"],\"mid\":{\"b\":2.5,\"a\":-1}}\n");
    EXPECT_EQ(err.text(), "");
}

TEST_F(SaveTools, TheEmptyObjectMakesTheTwentySixByteFile) {
    ASSERT_EQ(Write("{}", dir / "empty"), 0);
    // The text starts 23 bytes in, as in the "nul" file below, and one byte follows it: 23 + 2 + 1
    // = 26.
    EXPECT_EQ(fs::file_size(dir / "empty"), 26u);
}

TEST_F(SaveTools, BadInputsAndFilesAreOneLineAndStatusOne) {
    // The first byte, 'P', is 0x50, the record type the error names. The unnamed stream closes at
    // the end of the statement, so the file is complete before it is read.
    std::ofstream(dir / "garbage", std::ios::binary) << "PK\x03\x04";
    // A well-formed save around a text that is no JSON, so the refusal comes from the text and not
    // from the file's layout.
    SaveStore::WriteFile(dir / "not json", "hello");
    {
        // {"shown":1}, a NUL, garbage: a JSON reader alone stops at the NUL.
        std::string nul =
            "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"
            "\x06\x01\x00\x00\x00\x10{\"shown\":1}"s +
            '\0' + "gar\x01\x0B";
        // The s suffix above keeps the NULs inside the literal. 23 bytes come before the text and
        // {"shown":1} takes 11, so the NUL is at offset 23 + 11 = 34.
        std::ofstream(dir / "nul", std::ios::binary) << nul;
    }
    struct Case {
        const char* name;
        // Deferred, so that each case runs inside the loop, after err is cleared.
        std::function<int()> run;
        const char* piece;
    };
    // The folder cases write a valid {}, so only the destination can fail them. In a place such as
    // /a/0 each part is a key or an index: 1e999 is element 0 of "a".
    const Case cases[] = {
        {"stdin not JSON", [&] { return Write("{\"a\":", dir / "x"); },
         "standard input is not JSON"},
        {"stdin empty", [&] { return Write("", dir / "x"); }, "standard input is not JSON"},
        {"folder missing", [&] { return Write("{}", dir / "none" / "x"); }, "/none"},
        {"a folder to write", [&] { return Write("{}", dir); }, "is a folder, not a file"},
        {"the current folder", [&] { return Write("{}", "."); }, ".: is a folder, not a file"},
        {"no such file", [&] { return SaveRead(dir / "missing", out.get(), err.get()); },
         "/missing: no such file"},
        {"not a save", [&] { return SaveRead(dir / "garbage", out.get(), err.get()); },
         "record type 0x50 at offset 0"},
        {"a folder", [&] { return SaveRead(dir, out.get(), err.get()); }, "is a folder"},
        {"text not JSON", [&] { return SaveRead(dir / "not json", out.get(), err.get()); },
         "not JSON"},
        {"a NUL after the JSON", [&] { return SaveRead(dir / "nul", out.get(), err.get()); },
         "/nul: text holds a NUL byte at offset 34"},
        {"an endless file", [&] { return SaveRead("/dev/zero", out.get(), err.get()); },
         "/dev/zero: not a regular file"},
        {"stdin nested too deep",
         [&] { return Write(std::string(50000, '[') + std::string(50000, ']'), dir / "x"); },
         "standard input is not JSON: /0/0/0/"},
        {"stdin with a number beyond a double",
         [&] { return Write("{\"a\": [1e999]}", dir / "x"); },
         "standard input is not JSON: /a/0: expected a number within the range of a double"},
        {"stdin larger than a save",
         [&] { return Write(std::string(SaveStore::kMaxFileBytes + 1, ' '), dir / "x"); },
         "standard input is larger than a save may be (64 MiB)"},
        // The place quotes every key on the way: 257 keys of 60 KB made a line of 15 MB.
        {"stdin nested too deep under long keys",
         [&] {
             std::string deep;
             // Each level adds 60,004 bytes, about 15.4 MB in all: below the 64 MiB limit, so the
             // depth is what gets refused.
             for (int i = 0; i < 257; ++i) deep += "{\"" + std::string(60000, 'k') + "\":";
             return Write(deep + "1" + std::string(257, '}'), dir / "x");
         },
         " ... kkkk"},
        {"stdin with a long token the parser quotes",
         [&] { return Write("{\"a\":\"" + std::string(60000, 'v') + "\" x}", dir / "x"); },
         "syntax error"},
        {"a save file of a long name",
         [&] {
             // Three names of 250 make a path of over 750 characters, which cannot fit whole in
             // the 700 allowed below.
             return SaveRead(
                 dir / std::string(250, 'n') / std::string(250, 'n') / std::string(250, 'n'),
                 out.get(), err.get());
         },
         ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the line of the case before would still be there and the count of line ends
        // would be 2.
        err.Clear();
        EXPECT_EQ(c.run(), 1);
        const std::string e = err.text();
        EXPECT_NE(e.find(c.piece), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_LE(e.size(), 700u) << e.substr(0, 700);
    }
    // The refused inputs aimed at "x" must not leave even an empty file behind.
    EXPECT_FALSE(fs::exists(dir / "x"));
    // out is not cleared between cases, so this one check covers all the failed reads.
    EXPECT_EQ(out.text(), "");
}

}  // namespace
}  // namespace pr::app
