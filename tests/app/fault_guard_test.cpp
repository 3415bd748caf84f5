// The guard around main: a status passes through; an exception that escapes becomes one line
// and status 70.

#include "app/fault_guard.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pr::app
