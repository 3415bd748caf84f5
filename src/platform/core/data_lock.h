#pragma once
// Two instances of the program may share one data folder (two windows, a test run beside a
// game). Whatever they keep there is changed only as a read-modify-write under the folder's
// lock: the writer takes an advisory lock (flock) on the file ".lock" in the data folder, reads
// the stored file as it is now, applies its own change to that, replaces the file atomically and
// lets go. A change another instance made meanwhile is kept, whatever the interleaving.
//
// When the lock cannot be had (another instance holds it for longer than the wait, or the lock
// file cannot be opened or locked: a read-only folder, a folder or a named pipe in its place, a
// file system without locks), the write still goes ahead as the same read-modify-write, only
// unlocked, and the caller logs why() as a warning: a change dropped would lose the player's
// progress for certain, where an unlocked write loses it only if another write falls in the same
// few milliseconds.

#include <chrono>
#include <filesystem>
#include <string>

namespace pr {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = ".lock";
    // Far longer than any write holds it (a read, a write and two syncs).
    static constexpr std::chrono::milliseconds kWait{2000};

    // Takes the lock of `folder` (creating the folder and its lock file when missing), waiting up
    // to `wait` for another holder to let go.
    explicit DataFolderLock(const std::filesystem::path& folder,
                            std::chrono::milliseconds wait = kWait);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held, one line naming the lock file; empty when it is.
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    std::string why_;
};

}  // namespace pr
