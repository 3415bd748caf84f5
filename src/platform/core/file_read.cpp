#include "platform/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pr {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

std::string ByteCount(size_t bytes) {
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (size_t(1) << 10) && bytes % (size_t(1) << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

Result<std::string, FileReadFault> ReadWholeFile(const std::filesystem::path& file,
                                                 size_t maxBytes) {
    std::string text;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        return FileReadFault{FileFault::Missing, "no such file"};
    }
    // A folder opens for reading on some systems and then fails on the first read.
    if (std::filesystem::is_directory(status)) {
        return FileReadFault{FileFault::Folder, "is a folder, not a file"};
    }
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come; the
    // kind is told by the descriptor, so that a file swapped in after the look above is caught.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FileReadFault{FileFault::Unreadable,
                             std::string("cannot be opened: ") + std::strerror(errno)};
    }
    const Descriptor closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return FileReadFault{FileFault::Unreadable,
                             std::string("cannot be read: ") + std::strerror(errno)};
    }
    // A pipe, a device or a socket may never end, or never send a byte.
    if (!S_ISREG(st.st_mode)) {
        return FileReadFault{FileFault::NotRegular, "not a regular file"};
    }
    // Read in pieces rather than by the reported size: the file may grow while it is read.
    char chunk[1 << 16];
    while (true) {
        const size_t room = maxBytes - text.size() + 1;  // one byte more tells "too large"
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, room));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            return FileReadFault{FileFault::Unreadable,
                                 std::string("cannot be read: ") + std::strerror(errno)};
        }
        text.append(chunk, static_cast<size_t>(got));
        if (text.size() > maxBytes) {
            return FileReadFault{FileFault::TooLarge, "is larger than " + ByteCount(maxBytes)};
        }
        if (got == 0) break;
    }
    return text;
}

}  // namespace pr
