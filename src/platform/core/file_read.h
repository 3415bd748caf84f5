#pragma once
// Reading a whole file that the user names (a scene, a play script, a preference file, a save):
// a folder, a named pipe, a device or a socket, or a file beyond the reader's cap is refused with
// a reason, rather than ending in an exception from the stream, a wait for ever or in all the
// machine's memory.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace pr {

enum class FileFault { None, Missing, Folder, NotRegular, TooLarge, Unreadable };

// Why a file was not read: its kind, for callers that word some kinds themselves, and a short
// reason meant to follow the file's name and a colon ("is a folder, not a file", "not a regular
// file", "is larger than 16 MiB", ...).
struct FileReadFault {
    FileFault kind;
    std::string why;
};

// All of `file` when it holds at most `maxBytes`; never reads more than one byte past the cap.
Result<std::string, FileReadFault> ReadWholeFile(const std::filesystem::path& file,
                                                 size_t maxBytes);

// "16 MiB", "512 KiB", "100 bytes": a size as the messages give it.
std::string ByteCount(size_t bytes);

}  // namespace pr
