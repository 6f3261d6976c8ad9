// One game per data folder: an flock'd lock file held for as long as the game runs.
#pragma once

#include <memory>
#include <string>

namespace platform {

// Two games on one data folder would overwrite each other's saves. The desktop game and the scenario
// runner take this lock on their data folder before opening the preference store, and hold it until
// they end; the system lets it go when the process dies, so a crash never leaves it behind.
class DataFolderLock {
public:
    static constexpr const char* FileName = ".lumorisle.lock";

    // The lock on folder, or nothing when another process holds it (or the lock file cannot be
    // made); error then says which, in words for the player.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd)
        : fd_(fd)
    {
    }
    int fd_;
};

} // namespace platform
