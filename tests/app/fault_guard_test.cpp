// The guard around main: a status passes through; an exception that escapes becomes one line
// and status 70.

#include "app/fault_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace pr::app {
namespace {

std::string Guarded(const std::function<int()>& body, int& status) {
    std::FILE* err = std::tmpfile();
    status = ExitStatusOf(body, err);
    std::rewind(err);
    std::string text;
    for (int c; (c = std::fgetc(err)) != EOF;) text += static_cast<char>(c);
    std::fclose(err);
    return text;
}

TEST(FaultGuard, AnEscapedExceptionIsOneLineAndStatus70) {
    const struct {
        const char* what;
        std::function<int()> body;
        int status;
        std::string line;
    } cases[] = {
        {"a status", [] { return 2; }, 2, ""},
        {"a standard exception", []() -> int { throw std::runtime_error("no more disk"); }, 70,
         "pipe-restore: internal fault: no more disk\n"},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 70,
         "pipe-restore: internal fault: std::bad_alloc\n"},
        {"not an exception class", []() -> int { throw 7; }, 70,
         "pipe-restore: internal fault: an exception of an unknown type\n"},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(Guarded(c.body, status), c.line) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
    }
}

#if !defined(__EMSCRIPTEN__)  // no devices or pipes under node
// What a command printed and could not write: a full disk, a reader gone. Status 0 becomes 1
// with one line; a status of its own stays.
TEST(FaultGuard, AnOutputThatCannotBeWrittenIsNoSuccess) {
    const auto run = [](std::FILE* out, int status, std::string& line) {
        std::FILE* err = std::tmpfile();
        std::fputs("the result\n", out);
        const int result = ClosedOutputStatus(out, status, err);
        std::rewind(err);
        line.clear();
        for (int c; (c = std::fgetc(err)) != EOF;) line += static_cast<char>(c);
        std::fclose(err);
        return result;
    };
    std::string line;
    EXPECT_EQ(run(std::tmpfile(), 0, line), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(run(std::fopen("/dev/full", "w"), 0, line), 1);
    EXPECT_EQ(line, "pipe-restore: cannot write standard output: No space left on device\n");
    EXPECT_EQ(run(std::fopen("/dev/full", "w"), 2, line), 2);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const auto pipeAction = std::signal(SIGPIPE, SIG_IGN);  // as main() has it
    EXPECT_EQ(run(::fdopen(ends[1], "w"), 0, line), 1);
    std::signal(SIGPIPE, pipeAction);
    EXPECT_EQ(line, "pipe-restore: cannot write standard output: Broken pipe\n");
}
#endif

}  // namespace
}  // namespace pr::app
