#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace pr {

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& p, int err) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new content is
// in place either way, so a failure here is not the caller's concern.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

constexpr char kTemporaryPrefix[] = ".tmp-";

// The writer's process id when `name` is one of our temporary files (".tmp-PID-HEX"), else 0.
long WriterOf(const std::string& name) {
    constexpr size_t prefix = sizeof kTemporaryPrefix - 1;
    if (name.compare(0, prefix, kTemporaryPrefix) != 0) return 0;
    size_t at = prefix;
    long pid = 0;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) &&
           pid < 100000000)
        pid = pid * 10 + (name[at++] - '0');
    if (at == prefix || at >= name.size() || name[at] != '-' || at + 1 == name.size()) return 0;
    for (size_t i = at + 1; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
    return pid;
}

// A fresh file in `folder` under a hidden name of fixed length, so that it fits the file system's
// name limit whatever the target is called. It is made as any new file is, 0666 less the umask
// (mkstemp's would be private to its owner, and so would every screenshot and save after the
// rename); a file it replaces keeps its own mode.
int OpenTemporary(const std::filesystem::path& folder, const std::filesystem::path& file,
                  std::string& temp) {
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "%s%d-%llx", kTemporaryPrefix,
                      static_cast<int>(::getpid()), stamp + attempt);
        temp = (folder / name).string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        struct stat old {};
        if (fd >= 0 && ::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            (void)::fchmod(fd, old.st_mode & 07777);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string& error) {
    // The rename over a folder would fail with the system's word for it ("Is a directory", or
    // "Device or resource busy" for "."), which says little to whoever gave the name.
    std::error_code ec;
    const auto kind = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(kind)) {
        error = file.string() + ": is a folder, not a file";
        return false;
    }
    // The rename would put a regular file in the place of a named pipe, a device or a socket
    // that something else relies on. A link to a regular file is followed as before.
    if (std::filesystem::exists(kind) && !std::filesystem::is_regular_file(kind)) {
        error = file.string() + ": not a regular file";
        return false;
    }
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string temp;
    const int fd = OpenTemporary(folder, file, temp);
    if (fd < 0) {
        error = Reason("cannot create a file in", folder, errno);
        return false;
    }
    const auto fail = [&](const std::string& what, const std::filesystem::path& p, int err) {
        error = Reason(what, p, err);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot write", file, err);
    }
    if (::close(fd) != 0) return fail("cannot write", file, errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot replace", file, errno);
    SyncFolder(folder);
    error.clear();
    return true;
}

size_t RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const long pid = WriterOf(it->path().filename().string());
        // A writer still at work keeps its file; so does one whose id now names another
        // process, until that one is gone too.
        if (pid <= 0 || pid > INT_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code kindEc;
        if (!it->is_regular_file(kindEc)) continue;
        std::error_code removeEc;
        if (std::filesystem::remove(it->path(), removeEc)) ++removed;
    }
    return removed;
}

}  // namespace pr
