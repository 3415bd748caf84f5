#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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
        std::snprintf(name, sizeof name, ".tmp-%d-%llx", static_cast<int>(::getpid()),
                      stamp + attempt);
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
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not a file";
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

}  // namespace pr
