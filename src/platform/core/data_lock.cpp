#include "platform/core/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace pr {

namespace {

// O_NOFOLLOW: a link in the lock file's place could make the lock a file elsewhere that nothing
// else locks. O_NONBLOCK: a named pipe there must not hold the open up.
int OpenLockFile(const std::filesystem::path& file, std::string& why) {
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        why = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "cannot use the lock file " + file.string() + ": not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder,
                               std::chrono::milliseconds wait) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    const int fd = OpenLockFile(file, why_);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            why_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            why_ = file.string() + " is held by another instance for more than " +
                   std::to_string(wait.count()) + " ms";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets go of the lock
}

}  // namespace pr
