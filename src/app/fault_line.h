#pragma once
// The one line the program writes on the error stream when it refuses its input or cannot do
// what it was asked: "pipe-restore: " and the message. The message quotes what it was given (a
// path, a JSON pointer, a key), which can be megabytes; the line keeps its start, which names
// the file, and its end, which says what went wrong.

#include <cstdio>
#include <string_view>

#include "platform/core/message_text.h"

namespace pr::app {

// Room for a path and a reason, each of a few hundred bytes.
inline constexpr size_t kMostFaultLineBytes = 2 * kMostQuotedBytes;

inline void PrintFault(std::FILE* err, std::string_view message) {
    std::fprintf(err, "pipe-restore: %s\n", Shortened(message, kMostFaultLineBytes).c_str());
}

}  // namespace pr::app
