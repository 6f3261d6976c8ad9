// Taking the data folder's lock file with flock.
#include "platform/linux/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string* error)
{
    std::string path = folder + "/" + FileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == ENOSPC || errno == EDQUOT)) {
        // A folder that cannot be written (read-only, full): the game still plays from what it can
        // read. A lock file already there locks as well when opened for reading; without one there is
        // nothing to lock, and nothing either game could write.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    if (fd < 0) {
        if (error) *error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        ::close(fd);
        if (error)
            *error = why == EWOULDBLOCK ? "Lumorisle is already running with the saved game in " + folder
                    + ". Close the other game first: two games on one saved game would overwrite each other."
                                        : "cannot lock " + path + ": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock()
{
    // Closing lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform
