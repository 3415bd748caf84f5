#pragma once
// An output the user names (a trace, a recording, a screenshot, a report's page): a regular file,
// made or replaced, or standard output when the name is standard output itself (/dev/stdout,
// /proc/self/fd/1, or any other name of the same file by device and inode). A named pipe, a
// device or a socket by any other name is refused, as the readers refuse them: a pipe nobody
// reads holds the open, or a write, for ever, and a device is no file to keep.
//
// What goes to standard output, when that is a pipe, is written so that a reader who stops
// reading cannot hold the program: the write waits for room in slices and gives up as soon as
// the caller's stop check says so (a stop signal came).

#include <filesystem>
#include <string>
#include <string_view>

namespace pr {

enum class OutputKind { File, StandardOutput };

// Empty, with `kind` set, when `file` may take an output; else one line naming the file and why
// not ("FILE: not a regular file (a named pipe, a device or a socket)", "FILE: is a folder, not
// a file").
std::string OutputRefusal(const std::filesystem::path& file, OutputKind& kind);

// A descriptor to write the output to (made or emptied for a file; for standard output its own
// open of it, which never blocks), or -1 with `error` one line, "FILE: why". The kind is checked
// again on the descriptor itself, so that nothing swapped in since is written or waited on.
int OpenOutput(const std::filesystem::path& file, std::string& error);

// Whether the writer should give up (a stop signal came).
using StopCheck = bool (*)();

// Writes all of `bytes` to `fd`. False with errno set when a write fails, or with errno EINTR
// when `stopped` turned true while the output had no room.
bool WriteOutput(int fd, std::string_view bytes, StopCheck stopped);

}  // namespace pr
