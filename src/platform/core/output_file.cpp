#include "platform/core/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pr {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsStandardOutput(const struct stat& st) {
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && SameFile(st, out);
}

std::string Refusal(const std::filesystem::path& file, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return file.string() + ": is a folder, not a file";
    return file.string() + ": not a regular file (a named pipe, a device or a socket)";
}

// Standard output for this output alone. A pipe or a terminal is opened again, without
// blocking, an open of its own whose flags are not the shell's; a file (whose place in it the
// program's other lines share) and what cannot be opened again (a socket) are the descriptor
// itself, copied.
int OpenStandardOutput() {
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) == 0 && (S_ISFIFO(out.st_mode) || S_ISCHR(out.st_mode))) {
        const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && SameFile(st, out)) return fd;
        if (fd >= 0) ::close(fd);
    }
    return ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
}

}  // namespace

std::string OutputRefusal(const std::filesystem::path& file, OutputKind& kind) {
    kind = OutputKind::File;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};  // made when opened, or its reason then
    if (IsStandardOutput(st)) {
        kind = OutputKind::StandardOutput;
        return {};
    }
    return S_ISREG(st.st_mode) ? std::string() : Refusal(file, st);
}

int OpenOutput(const std::filesystem::path& file, std::string& error) {
    OutputKind kind = OutputKind::File;
    error = OutputRefusal(file, kind);
    if (!error.empty()) return -1;
    if (kind == OutputKind::StandardOutput) {
        const int fd = OpenStandardOutput();
        if (fd < 0) error = file.string() + ": " + std::strerror(errno);
        return fd;
    }
    // O_NONBLOCK: a named pipe put there since the check is refused, not waited on.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = Refusal(file, st);
        ::close(fd);
        return -1;
    }
    // Emptied only once it is known to be a file of its own.
    if (::ftruncate(fd, 0) != 0) {
        error = file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteOutput(int fd, std::string_view bytes, StopCheck stopped) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (stopped && stopped()) {
            errno = EINTR;
            return false;
        }
        if (errno != EINTR) {
            // No room: wait for some, a tenth of a second at a time, asking between.
            pollfd p{fd, POLLOUT, 0};
            (void)::poll(&p, 1, 100);
        }
    }
    return true;
}

}  // namespace pr
