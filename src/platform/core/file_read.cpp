#include "platform/core/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace pr {

std::string ByteCount(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (size_t(1) << 10) && bytes % (size_t(1) << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileFault ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                        std::string& why) {
    text.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        why = "no such file";
        return FileFault::Missing;
    }
    // A folder opens for reading on some systems and then fails on the first read.
    if (std::filesystem::is_directory(status)) {
        why = "is a folder, not a file";
        return FileFault::Folder;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return FileFault::Unreadable;
    }
    // Read in pieces rather than by the reported size: devices and pipes report none.
    char chunk[1 << 16];
    while (true) {
        const size_t room = maxBytes - text.size() + 1;  // one byte more tells "too large"
        const size_t got = std::fread(chunk, 1, std::min(sizeof chunk, room), in.get());
        text.append(chunk, got);
        if (text.size() > maxBytes) {
            text.clear();
            why = "is larger than " + ByteCount(maxBytes);
            return FileFault::TooLarge;
        }
        if (got == 0) break;
    }
    if (std::ferror(in.get())) {
        text.clear();
        why = std::string("cannot be read: ") + std::strerror(errno);
        return FileFault::Unreadable;
    }
    return FileFault::None;
}

}  // namespace pr
